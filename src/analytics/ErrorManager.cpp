/*
 * Keeps the latest exception seen on the engine log and turns it into the body of a support mail.
 * Awake decides whether this instance holds the shared slot, and OnEnable and OnDestroy act on
 * that result through duplicate_. While enabled, the log subscription feeds LogCallback, which
 * overwrites the two stored texts that SendSupportEmail reads later. Mails go out as mailto links
 * handed to the application's URL opener.
 */
#include "analytics/ErrorManager.h"

#include "common/SceneInstance.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

ErrorManager* ErrorManager::Instance() {
    return SceneInstance<ErrorManager>::Get();
}

void ErrorManager::Awake() {
    if (!SceneInstance<ErrorManager>::Claim(*this)) {
        // Keeps an instance that lost the claim from subscribing to the log and from releasing the
        // slot the first one holds.
        duplicate_ = true;
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
}

void ErrorManager::OnEnable() {
    if (duplicate_) {
        return;
    }
    logSubscription_ = engine().log().OnEntry().Subscribe(
        [this](engine::LogLevel level, std::string_view message, std::string_view trace) {
            // The log passes the level first, LogCallback takes it last; message and trace share a
            // type, so swapping them would still compile.
            LogCallback(message, trace, level);
        });
}

void ErrorManager::OnDisable() {
    logSubscription_ = {};
}

void ErrorManager::OnDestroy() {
    if (!duplicate_) {
        SceneInstance<ErrorManager>::Release(*this);
    }
}

void ErrorManager::LogCallback(std::string_view message, std::string_view stackTrace,
                               engine::LogLevel type) {
    if (type != engine::LogLevel::Exception) {
        return;
    }
    // Copied into strings because the views need not outlive the log call.
    lastErrorLog = stackTrace;
    lastErrorMessage = message;
}

std::string ErrorManager::EscapeURL(std::string_view text) {
    std::string escaped = engine::Application::EscapeURL(text);
    std::string spaced;
    spaced.reserve(escaped.size());
    for (char c : escaped) {
        // A literal plus is already "%2B" here, so "a+b c" goes from "a%2Bb+c" to "a%2Bb%20c".
        if (c == '+') {
            spaced += "%20";
        } else {
            spaced += c;
        }
    }
    return spaced;
}

void ErrorManager::SendEmail(std::string_view subject, std::string_view body) {
    engine().application().OpenURL("mailto:" + supportEmail + "?subject=" + EscapeURL(subject) +
                                   "&body=" + EscapeURL(body));
}

std::optional<std::string> ErrorManager::SendSupportEmail(std::string_view subject) {
    if (supportEmail.empty()) {
        return std::string(noSupportAddressText);
    }
    engine().application().OpenURL("mailto:" + supportEmail + "?subject=" + EscapeURL(subject));
    return std::nullopt;
}

std::optional<std::string> ErrorManager::SendSupportEmail() {
    if (supportEmail.empty()) {
        return std::string(noSupportAddressText);
    }
    const engine::Application& application = engine().application();
    std::string body = "Please tell us what happened:\n\n\n";
    body += "Version: " + application.version() + "\n";
    body += "Platform: " + application.platform() + "\n";
    body += "Device: " + application.deviceModel() + "\n";
    body += "Operating system: " + application.operatingSystem() + "\n";
    // An exception with a message but no trace still counts as an error, so both texts must be
    // empty for "none".
    if (lastErrorMessage.empty() && lastErrorLog.empty()) {
        body += "Last error: none\n";
    } else {
        body += "Last error: " + lastErrorMessage + "\n";
        // A trace shorter than the limit is taken whole; the limit counts characters before URL
        // escaping.
        body += lastErrorLog.substr(0, mailTraceLength);
    }
    SendEmail("Bellhop support (" + application.version() + ")", body);
    return std::nullopt;
}
