/*
 * Reads a score from JSON into tracks of timed notes and converts beats to seconds. FromJson
 * parses the text, pulls in another score's file if the clip names one, checks the settings, then
 * for each track joins its note text with JoinedText and has ReadNotes turn that into notes.
 * Helpers report bad input by throwing a Fault through Check, and FromJson turns it into a failed
 * Result. Length and tempo are read before the tracks, because each track's total is compared with
 * the beats they give.
 */
#include "Score.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "NoteName.h"

namespace {

using nlohmann::json;

// Deliberately not a standard exception, so the catch in Duration lets it through to FromJson with
// its own message.
struct Fault {
    std::string text;
};

// `what` is built by the caller even when the check passes, so it must not depend on the check
// having failed.
void Check(bool ok, const std::string& where, const std::string& what) {
    if (!ok) {
        throw Fault{where + ": " + what};
    }
}

// Refusing unknown names turns a misspelt member into an error instead of a silently used default.
// The object check comes first, so later lookups can rely on it.
void OnlyMembers(const json& object, const std::set<std::string>& allowed,
                 const std::string& where) {
    Check(object.is_object(), where, "must be an object");
    for (const auto& [name, value] : object.items()) {
        Check(allowed.count(name) != 0, where, "unknown member \"" + name + "\"");
    }
}

double Number(const json& object, const std::string& name, double fallback,
              const std::string& where) {
    if (!object.contains(name)) {
        return fallback;
    }
    Check(object[name].is_number(), where + "." + name, "must be a number");
    return object[name].get<double>();
}

int Integer(const json& object, const std::string& name, int fallback, int lo, int hi,
            const std::string& where) {
    if (!object.contains(name)) {
        return fallback;
    }
    // The type is tested first because the conversion to int throws on a string, and the message
    // would then lack the member's name.
    Check(object[name].is_number_integer() && object[name].get<int>() >= lo &&
              object[name].get<int>() <= hi,
          where + "." + name,
          "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return object[name].get<int>();
}

// General MIDI drum keys by the names the drum tracks use.
const std::map<std::string, int, std::less<>>& DrumKeys() {
    static const std::map<std::string, int, std::less<>> keys = {
        {"kick", 36},    {"stick", 37},   {"snare", 38},   {"clap", 39},    {"snare2", 40},
        {"tomlo", 45},   {"hat", 42},     {"tommid", 47},  {"pedal", 44},   {"ohat", 46},
        {"tomhi", 50},   {"crash", 49},   {"ride", 51},    {"bell", 53},    {"tamb", 54},
        {"splash", 55},  {"cowbell", 56}, {"bongohi", 60}, {"bongolo", 61}, {"conga", 63},
        {"cabasa", 69},  {"shaker", 70},  {"clave", 75},   {"woodhi", 76},  {"woodlo", 77},
        {"triangle", 81}};
    return keys;
}

// Reads a length in beats, whole, decimal or as a fraction: "3/4" gives 0.75. A zero or negative
// length passes here if its divisor is above 0; ReadNotes refuses it.
double Duration(std::string_view text, const std::string& where) {
    size_t slash = text.find('/');
    try {
        if (slash == std::string_view::npos) {
            return std::stod(std::string(text));
        }
        double over = std::stod(std::string(text.substr(slash + 1)));
        Check(over > 0.0, where, "a fraction needs a divisor above 0");
        return std::stod(std::string(text.substr(0, slash))) / over;
    } catch (const std::logic_error&) {
        throw Fault{where + ": \"" + std::string(text) + "\" is not a length in beats"};
    }
}

std::vector<int> Keys(std::string_view pitch, bool drums, const std::string& where) {
    std::vector<int> keys;
    size_t begin = 0;
    // The `<=` allows one more turn after a trailing '+', so "C4+" yields an empty last name,
    // which is refused rather than ignored.
    while (begin <= pitch.size()) {
        size_t end = pitch.find('+', begin);
        std::string_view one =
            pitch.substr(begin, end == std::string_view::npos ? end : end - begin);
        std::optional<int> key;
        if (drums) {
            auto found = DrumKeys().find(one);
            if (found != DrumKeys().end()) {
                key = found->second;
            }
        } else {
            key = NoteName::Key(one);
        }
        Check(key.has_value(), where,
              "\"" + std::string(one) + "\" is not " + (drums ? "a drum name" : "a note name"));
        keys.push_back(*key);
        if (end == std::string_view::npos) {
            break;
        }
        begin = end + 1;
    }
    return keys;
}

// One track's note text: tokens "pitch:beats@velocity" (beats and velocity carry over from
// the token before), "r:beats" for a rest, "C4+E4+G4" for a chord, and "|" for a bar line,
// which must fall on a whole bar.
void ReadNotes(const std::string& text, const Score& score, int velocity, Score::Track& track,
               double& beat, const std::string& where) {
    std::istringstream tokens(text);
    std::string token;
    // This and `velocity`, a copy, start afresh on each call, so every repeat of a track plays
    // alike. `beat` is the caller's and runs on from one repeat to the next.
    double beats = 1.0;
    while (tokens >> token) {
        std::string at = where + " at beat " + std::to_string(beat);
        if (token == "|") {
            // Counted from the track's start: in a meter of 4, beat 8 is 2 bars and passes, beat 6
            // is 1.5 and fails. The tolerance absorbs rounding from lengths such as 1/3.
            double bars = beat / score.meter;
            Check(std::abs(bars - std::round(bars)) < 1e-6, at,
                  "a bar line in the middle of a bar");
            continue;
        }
        size_t colon = token.find(':');
        size_t sign = token.find('@');
        // The pitch ends at whichever mark comes first; with neither, the minimum is npos and the
        // whole token is the pitch.
        std::string pitch = token.substr(0, std::min(colon, sign));
        if (colon != std::string::npos) {
            size_t end = sign == std::string::npos ? std::string::npos : sign - colon - 1;
            beats = Duration(std::string_view(token).substr(colon + 1, end), at);
            Check(beats > 0.0, at, "a note must last more than 0 beats");
        }
        if (sign != std::string::npos) {
            velocity = std::stoi(token.substr(sign + 1));
            Check(velocity >= 1 && velocity <= 127, at, "a velocity is 1 to 127");
        }
        if (pitch != "r") {
            // The notes of a chord share one start, length and velocity, and `beat` moves on once
            // for all of them.
            for (int key : Keys(pitch, track.drums, at)) {
                track.notes.push_back({beat, beats, key, velocity});
            }
        }
        // A rest adds no note but still takes its time.
        beat += beats;
    }
}

// Flattens note text, a $phrase or a nested list of both into one string for ReadNotes. A string
// counts as a phrase only if '$' is its first character, so a phrase inside a longer text needs
// its own list entry.
std::string JoinedText(const json& value, const json& phrases, const std::string& where) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (!text.empty() && text[0] == '$') {
            std::string name = text.substr(1);
            Check(phrases.contains(name), where, "no phrase named \"" + name + "\"");
            // The phrase is expanded with no phrases to draw on, so one that names another is
            // refused and a circle of references cannot recurse for ever.
            return JoinedText(phrases[name], json::object(), where + " (" + text + ")");
        }
        return text;
    }
    Check(value.is_array(), where, "must be note text, or a list of note texts and $phrases");
    std::string joined;
    for (const json& part : value) {
        // The space keeps the last token of one part from running into the first of the next.
        joined += JoinedText(part, phrases, where) + " ";
    }
    return joined;
}

}  // namespace

// 30 seconds at a tempo of 120 are 60 beats.
double Score::Beats() const {
    return length * tempo / 60.0;
}

double Score::SecondsAt(double beat) const {
    double whole = std::floor(beat);
    double part = beat - whole;
    // Stretches the first half of each beat to `swing` of its length and squeezes the second into
    // the rest, leaving whole beats in place. With swing 0.6, a part of 0.5 moves to 0.6 and 0.75
    // to 0.8; at tempo 120, beat 2.5 sounds at 1.3 s instead of 1.25. A swing of 0.5 changes
    // nothing.
    double swung = part < 0.5 ? part * swing / 0.5 : swing + (part - 0.5) * (1.0 - swing) / 0.5;
    return (whole + swung) * 60.0 / tempo;
}

engine::Result<Score> Score::FromJson(std::string_view text, std::string_view source,
                                      const std::filesystem::path& assetsRoot) {
    std::string where(source);
    try {
        json clip = json::parse(text);
        json root = clip;
        if (clip.contains("score")) {
            // A clip that borrows a score brings only its own length and tempo; the rest comes
            // from the borrowed file.
            OnlyMembers(clip, {"length", "score", "tempo"}, where);
            Check(clip["score"].is_string(), where + ".score", "must be a resource path");
            std::string path = clip["score"].get<std::string>();
            Check(path.find("..") == std::string::npos && !path.empty() && path[0] != '/',
                  where + ".score", "must be a resource path inside the assets");
            std::ifstream file(assetsRoot / (path + ".json"));
            Check(file.good(), where + ".score", "cannot read " + path + ".json");
            std::stringstream other;
            other << file.rdbuf();
            root = json::parse(other.str());
            // Borrowing goes one level deep, so there is no chain to follow and no circle.
            Check(!root.contains("score"), where + ".score", path + " borrows a score itself");
            // Both values replace the borrowed ones. One the clip leaves out is stored as null,
            // which Number then refuses, so the borrowed value is not used in its place.
            root["length"] = clip["length"];
            root["tempo"] = clip["tempo"];
        }
        OnlyMembers(
            root, {"length", "tempo", "meter", "swing", "loudness", "reverb", "phrases", "tracks"},
            where);
        Score score;
        score.length = Number(root, "length", 0.0, where);
        score.tempo = Number(root, "tempo", score.tempo, where);
        score.meter = Integer(root, "meter", score.meter, 1, 16, where);
        score.swing = Number(root, "swing", score.swing, where);
        score.loudness = Number(root, "loudness", score.loudness, where);
        Check(score.length > 0.0 && score.tempo > 0.0, where, "needs a length and a tempo above 0");
        Check(score.swing >= 0.5 && score.swing < 0.8, where + ".swing",
              "must be 0.5 to below 0.8");
        Check(score.loudness < -6.0, where + ".loudness", "must be below -6 dB");
        double beats = score.Beats();
        // A piece must fill whole beats: 10 s at tempo 90 is 15 beats and passes, at 100 it is
        // 16.67 and fails.
        Check(std::abs(beats - std::round(beats)) < 1e-6, where + ".length",
              "is " + std::to_string(beats) + " beats at this tempo, not a whole number");
        if (root.contains("reverb")) {
            const json& reverb = root["reverb"];
            OnlyMembers(reverb, {"room", "damp", "width", "level"}, where + ".reverb");
            score.reverbRoom = Number(reverb, "room", score.reverbRoom, where + ".reverb");
            score.reverbDamp = Number(reverb, "damp", score.reverbDamp, where + ".reverb");
            score.reverbWidth = Number(reverb, "width", score.reverbWidth, where + ".reverb");
            score.reverbLevel = Number(reverb, "level", score.reverbLevel, where + ".reverb");
        }
        json phrases = root.value("phrases", json::object());
        Check(phrases.is_object(), where + ".phrases", "must map names to note texts");
        Check(root.contains("tracks") && root["tracks"].is_array() && !root["tracks"].empty(),
              where + ".tracks", "must be a list of at least one track");
        for (size_t i = 0; i < root["tracks"].size(); ++i) {
            const json& object = root["tracks"][i];
            std::string at = where + ".tracks[" + std::to_string(i) + "]";
            OnlyMembers(object,
                        {"name", "program", "drums", "volume", "pan", "reverb", "gate", "velocity",
                         "repeat", "notes"},
                        at);
            Track track;
            track.name = object.value("name", "track " + std::to_string(i + 1));
            // From here errors name the track by its name instead of its index.
            at = where + " track \"" + track.name + "\"";
            // The presence of "drums" makes a drum track, even with the value 0, and its number is
            // then the program. This has to be known before ReadNotes, which picks drum or note
            // names by it.
            track.drums = object.contains("drums");
            track.program = track.drums ? Integer(object, "drums", 0, 0, 127, at)
                                        : Integer(object, "program", 0, 0, 127, at);
            track.volume = Integer(object, "volume", track.volume, 0, 127, at);
            track.pan = Integer(object, "pan", track.pan, -64, 63, at);
            track.reverb = Integer(object, "reverb", track.reverb, 0, 127, at);
            track.gate = Number(object, "gate", track.gate, at);
            Check(track.gate > 0.0 && track.gate <= 1.0, at + ".gate", "must be above 0 to 1");
            int velocity = Integer(object, "velocity", 80, 1, 127, at);
            int repeat = Integer(object, "repeat", 1, 1, 256, at);
            Check(object.contains("notes"), at, "has no notes");
            std::string notes = JoinedText(object["notes"], phrases, at + ".notes");
            double beat = 0.0;
            for (int r = 0; r < repeat; ++r) {
                ReadNotes(notes, score, velocity, track, beat, at);
            }
            // Each track must fill the piece exactly, repeats included: 4 repeats of 8 beats suit
            // a piece of 32. A track that ends early has to be filled up with rests.
            Check(std::abs(beat - beats) < 1e-6, at,
                  "lasts " + std::to_string(beat) + " beats, the piece " + std::to_string(beats));
            score.tracks.push_back(std::move(track));
        }
        return score;
    } catch (const Fault& fault) {
        return engine::Result<Score>::Failure(fault.text);
    } catch (const json::exception& error) {
        // Parse and type errors from the JSON library don't know the source, so it is put in
        // front; a Fault already carries its place.
        return engine::Result<Score>::Failure(where + ": " + error.what());
    }
}
