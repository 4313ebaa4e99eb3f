#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"

// Error reports for support. While active it listens to every message of the engine's log
// and remembers the stack trace of the last exception; it writes mails to the support
// address through the platform's address opener (a "mailto:" link opens the mail program).
//
// One per run: the first scene adds it, it survives every scene change, and one made later
// removes its own object. The support address is a setting of the game (the game manager
// record's `supportEmail`, empty unless the game ships with one).
class ErrorManager : public engine::Component {
public:
    // What the support buttons show when no support address is set.
    static constexpr std::string_view noSupportAddressText =
        "No support e-mail address is set up for this game.";
    // The longest stack trace a support mail carries; a mail link must stay short enough
    // for every mail program.
    static constexpr size_t mailTraceLength = 1500;

    // The error manager of the run, or null while there is none.
    static ErrorManager* Instance();

    std::string supportEmail;
    // The stack trace of the last exception written to the log, and its message.
    std::string lastErrorLog;
    std::string lastErrorMessage;

    // Every message of the log, while the manager is active.
    void LogCallback(std::string_view message, std::string_view stackTrace, engine::LogLevel type);
    // A mail to support with the version, platform, device and the last error's trace.
    // None when the mail program was asked to open; otherwise the text to show instead.
    std::optional<std::string> SendSupportEmail();
    // A mail to support with only a subject: the rate-us panel's offer to write to us.
    // None when the mail program was asked to open; otherwise the text to show instead.
    std::optional<std::string> SendSupportEmail(std::string_view subject);
    void SendEmail(std::string_view subject, std::string_view body);
    // Form encoding for a mail link: a blank becomes "%20", as mail programs read it, and a
    // "+" of the text stays encoded as "%2B".
    static std::string EscapeURL(std::string_view text);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Subscription logSubscription_;
    bool duplicate_ = false;
};
