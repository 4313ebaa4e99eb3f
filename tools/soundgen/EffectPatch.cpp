/*
 * Turns the JSON description of a sound effect into an EffectPatch, or into a failure whose text
 * says where the fault lies. FromJson reads the top level and hands each entry of "voices" to
 * ReadVoice, which appends one voice or a run of them. The helpers report faults by throwing
 * through Check, so reading stops at the first one, and FromJson turns it into the returned
 * failure. A "where" text grows along the way to name the place.
 */
#include "EffectPatch.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "NoteName.h"

namespace {

using nlohmann::json;

// Carries a finished message from Check up to FromJson. It has no std::exception base, so it needs
// its own catch there.
struct Fault {
    std::string text;
};

// The message joins place and rule, as in "hit.json.voices[0].sustain: must be 0 to 1". Both texts
// are built before the call even when ok is true, so their arguments must be valid in either case.
void Check(bool ok, const std::string& where, const std::string& what) {
    if (!ok) {
        throw Fault{where + ": " + what};
    }
}

// Refuses members it does not know, so that a misspelt name is reported instead of silently
// leaving a default in place. A new member must be added to the caller's list as well as read.
void OnlyMembers(const json& object, const std::set<std::string>& allowed,
                 const std::string& where) {
    Check(object.is_object(), where, "must be an object");
    for (const auto& [name, value] : object.items()) {
        Check(allowed.count(name) != 0, where, "unknown member \"" + name + "\"");
    }
}

float Number(const json& object, const std::string& name, float fallback,
             const std::string& where) {
    // Only an absent member takes the fallback; one that is present as null is refused below. The
    // test must also come first because operator[] on a const object requires the key to exist.
    if (!object.contains(name)) {
        return fallback;
    }
    Check(object[name].is_number(), where + "." + name, "must be a number");
    return object[name].get<float>();
}

// A frequency: hertz, or a note name ("E6").
float Pitch(const json& value, const std::string& where) {
    if (value.is_number()) {
        Check(value.get<float>() > 0.0f, where, "must be above 0 Hz");
        return value.get<float>();
    }
    // This must precede the get calls below, which throw on a value that is not a string.
    Check(value.is_string(), where, "must be hertz or a note name");
    std::optional<int> key = NoteName::Key(value.get<std::string>());
    Check(key.has_value(), where, "\"" + value.get<std::string>() + "\" is not a note name");
    return NoteName::Frequency(*key);
}

EffectPatch::Wave WaveOf(const json& value, const std::string& where) {
    static const std::map<std::string, EffectPatch::Wave> waves = {
        {"sine", EffectPatch::Wave::Sine},
        {"triangle", EffectPatch::Wave::Triangle},
        {"square", EffectPatch::Wave::Square},
        {"saw", EffectPatch::Wave::Saw},
        {"noise", EffectPatch::Wave::Noise}};
    // The type is tested first, so the lookup is skipped for a value that is not a string. Once
    // this passes, at() cannot fail.
    Check(value.is_string() && waves.count(value.get<std::string>()) != 0, where,
          "must be one of sine, triangle, square, saw, noise");
    return waves.at(value.get<std::string>());
}

// One voice, or several when it plays a run of "notes" one after another.
void ReadVoice(const json& object, const std::string& where, std::vector<EffectPatch::Voice>& out) {
    OnlyMembers(
        object,
        {"wave", "at", "hold", "pitch", "notes", "every", "slideTo", "slideTime", "attack", "decay",
         "sustain", "release", "gain", "pulseWidth", "vibrato", "tremolo", "fm", "lowpass"},
        where);
    // Starts with the struct's own defaults; passing a field as its own fallback below keeps that
    // default when the member is absent.
    EffectPatch::Voice voice;
    voice.wave = WaveOf(object.value("wave", json("sine")), where + ".wave");
    voice.at = Number(object, "at", 0.0f, where);
    // Read before the slide, the lowpass and the notes, because "slideTime", the lowpass "time"
    // and "every" all fall back to it.
    voice.hold = Number(object, "hold", voice.hold, where);
    if (object.contains("pitch")) {
        voice.frequency = Pitch(object["pitch"], where + ".pitch");
    }
    if (object.contains("slideTo")) {
        voice.slideTo = Pitch(object["slideTo"], where + ".slideTo");
        voice.slideTime = Number(object, "slideTime", voice.hold, where);
    }
    voice.attack = Number(object, "attack", voice.attack, where);
    voice.decay = Number(object, "decay", voice.decay, where);
    voice.sustain = Number(object, "sustain", voice.sustain, where);
    voice.release = Number(object, "release", voice.release, where);
    voice.gain = Number(object, "gain", voice.gain, where);
    voice.pulseWidth = Number(object, "pulseWidth", voice.pulseWidth, where);
    Check(voice.hold >= 0.0f && voice.attack >= 0.0f && voice.decay >= 0.0f &&
              voice.release >= 0.0f && voice.at >= 0.0f,
          where, "times cannot be negative");
    Check(voice.sustain >= 0.0f && voice.sustain <= 1.0f, where + ".sustain", "must be 0 to 1");
    // The object's presence is what counts: an empty "vibrato" gives rate 5 and 20 cents, while
    // leaving it out keeps the struct's values. The tremolo, fm and lowpass blocks work the same
    // way with their own numbers.
    if (object.contains("vibrato")) {
        const json& vibrato = object["vibrato"];
        OnlyMembers(vibrato, {"rate", "cents"}, where + ".vibrato");
        voice.vibratoRate = Number(vibrato, "rate", 5.0f, where + ".vibrato");
        voice.vibratoCents = Number(vibrato, "cents", 20.0f, where + ".vibrato");
    }
    if (object.contains("tremolo")) {
        const json& tremolo = object["tremolo"];
        OnlyMembers(tremolo, {"rate", "depth"}, where + ".tremolo");
        voice.tremoloRate = Number(tremolo, "rate", 5.0f, where + ".tremolo");
        voice.tremoloDepth = Number(tremolo, "depth", 0.3f, where + ".tremolo");
    }
    if (object.contains("fm")) {
        const json& fm = object["fm"];
        OnlyMembers(fm, {"ratio", "index", "indexEnd"}, where + ".fm");
        voice.fmRatio = Number(fm, "ratio", 2.0f, where + ".fm");
        voice.fmIndex = Number(fm, "index", 1.0f, where + ".fm");
        // Falls back to the index just read, so giving only "index" makes start and end equal. The
        // lowpass "to" follows "from" in the same way.
        voice.fmIndexEnd = Number(fm, "indexEnd", voice.fmIndex, where + ".fm");
    }
    if (object.contains("lowpass")) {
        const json& lowpass = object["lowpass"];
        OnlyMembers(lowpass, {"from", "to", "time", "resonance"}, where + ".lowpass");
        voice.lowpassFrom = Number(lowpass, "from", 2000.0f, where + ".lowpass");
        voice.lowpassTo = Number(lowpass, "to", voice.lowpassFrom, where + ".lowpass");
        voice.lowpassTime = Number(lowpass, "time", voice.hold, where + ".lowpass");
        voice.resonance = Number(lowpass, "resonance", 0.0f, where + ".lowpass");
        Check(voice.lowpassFrom > 0.0f && voice.lowpassTo > 0.0f, where + ".lowpass",
              "cutoffs must be above 0 Hz");
        Check(voice.resonance >= 0.0f && voice.resonance < 1.0f, where + ".lowpass.resonance",
              "must be 0 to below 1");
    }
    // The common case: without "notes" the entry is exactly one voice.
    if (!object.contains("notes")) {
        out.push_back(voice);
        return;
    }
    // The list replaces "pitch", so giving both is refused, as is an empty list, which would yield
    // no voice at all.
    Check(!object.contains("pitch") && object["notes"].is_array() && !object["notes"].empty(),
          where + ".notes", "must be a list of pitches, instead of \"pitch\"");
    // By default each note starts when the previous one's hold ends: with "at" 0.2 and "hold" 0.1,
    // three notes start at 0.2, 0.3 and 0.4.
    float every = Number(object, "every", voice.hold, where);
    float slideRatio = voice.slideTo ? *voice.slideTo / voice.frequency : 1.0f;
    for (size_t i = 0; i < object["notes"].size(); ++i) {
        EffectPatch::Voice note = voice;
        note.frequency = Pitch(object["notes"][i], where + ".notes[" + std::to_string(i) + "]");
        if (note.slideTo) {
            // The target moves with the note, so that the whole run slides by one interval: at a
            // ratio of 1.5, a note of 400 Hz slides to 600 Hz and one of 500 Hz to 750 Hz.
            note.slideTo = note.frequency * slideRatio;
        }
        note.at = voice.at + every * static_cast<float>(i);
        out.push_back(note);
    }
}

}  // namespace

engine::Result<EffectPatch> EffectPatch::FromJson(std::string_view text, std::string_view source) {
    std::string where(source);
    try {
        json root = json::parse(text);
        OnlyMembers(root, {"length", "loop", "peak", "seed", "voices", "echo"}, where);
        EffectPatch patch;
        // The fallback of 0 fails the check below, which makes "length" a required member.
        patch.length = Number(root, "length", 0.0f, where);
        Check(patch.length > 0.0f, where + ".length", "must be above 0 seconds");
        if (root.contains("loop")) {
            Check(root["loop"].is_boolean(), where + ".loop", "must be true or false");
            patch.loop = root["loop"].get<bool>();
        }
        patch.peak = Number(root, "peak", patch.peak, where);
        Check(patch.peak <= -0.5f, where + ".peak", "must leave at least 0.5 dB of headroom");
        patch.seed = static_cast<unsigned>(Number(root, "seed", 1.0f, where));
        Check(root.contains("voices") && root["voices"].is_array() && !root["voices"].empty(),
              where + ".voices", "must be a list of at least one voice");
        // The patch may end up with more voices than the list has entries: one plain entry and one
        // with three notes give four.
        for (size_t i = 0; i < root["voices"].size(); ++i) {
            ReadVoice(root["voices"][i], where + ".voices[" + std::to_string(i) + "]",
                      patch.voices);
        }
        if (root.contains("echo")) {
            const json& echo = root["echo"];
            OnlyMembers(echo, {"time", "feedback", "mix"}, where + ".echo");
            patch.echoTime = Number(echo, "time", 0.15f, where + ".echo");
            patch.echoFeedback = Number(echo, "feedback", 0.3f, where + ".echo");
            patch.echoMix = Number(echo, "mix", 0.3f, where + ".echo");
            // With feedback below 1, each repeat is weaker than the one before and the echo dies
            // away.
            Check(patch.echoTime > 0.0f && patch.echoFeedback >= 0.0f && patch.echoFeedback < 1.0f,
                  where + ".echo", "needs a time above 0 and a feedback of 0 to below 1");
        }
        return patch;
    } catch (const Fault& fault) {
        // The text already begins with its place, whereas the JSON library's messages do not know
        // the source, so the next handler puts it in front.
        return engine::Result<EffectPatch>::Failure(fault.text);
    } catch (const json::exception& error) {
        return engine::Result<EffectPatch>::Failure(where + ": " + error.what());
    }
}
