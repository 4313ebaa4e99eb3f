/*
 * Turns one frame of a recording into a line of text and back. A line is the frame number followed
 * by items parted by single spaces, each a bare word or name=value; AppendLine writes them and
 * Parse reads them, so an item added to one must be added to the other. Fields with nothing to say
 * are left out, and Clear sets them to the values that mean so. The range limits are checked when
 * a line is read, not when it is written.
 */
#include "platform/replay/ReplayFrame.h"

#include <cmath>

#include "platform/replay/ReplayText.h"

namespace {

using engine::Input;
using Kind = engine::Input::EventKind;

// KeyNamed can find only the keys listed here, so a new key needs an entry here as well as in
// KeyName, and a place in the message of Parse that lists the names.
constexpr engine::Key allKeys[] = {engine::Key::UpArrow, engine::Key::DownArrow, engine::Key::W,
                                   engine::Key::S,       engine::Key::Escape,    engine::Key::F3};

void AppendPoint(std::string& out, std::string_view name, engine::Vec2 point) {
    out += name;
    ReplayText::AppendNumber(out, point.x);
    out += ',';
    ReplayText::AppendNumber(out, point.y);
}

// "a,b,c" into `count` floats within the coordinates a line may hold.
bool ParseFloats(std::string_view text, float* values, size_t count) {
    // For "10,20" the first round takes "10" and drops 3 characters, and the second takes all that
    // is left. As the last value runs to the end of the text, a surplus comma stays in it for
    // ParseFloat to judge.
    for (size_t i = 0; i < count; ++i) {
        size_t comma = i + 1 < count ? text.find(',') : text.size();
        if (comma == std::string_view::npos) {
            return false;
        }
        std::optional<float> value = ReplayText::ParseFloat(text.substr(0, comma));
        if (!value || std::abs(*value) > ReplayFrame::maxCoordinate) {
            return false;
        }
        values[i] = *value;
        text.remove_prefix(comma == text.size() ? comma : comma + 1);
    }
    return true;
}

// A pointer event's position, and its pointer's number after '#' when it is not the mouse.
void AppendPointer(std::string& out, std::string_view name, const Input::Event& event) {
    AppendPoint(out, name, event.position);
    // "10,20" is the mouse and "10,20#3" is pointer 3; Parse starts from the mouse and changes it
    // only on a '#'.
    if (event.pointer != Input::mousePointer) {
        out += '#';
        ReplayText::AppendNumber(out, static_cast<int64_t>(event.pointer));
    }
}

std::optional<engine::Vec2> ParsePoint(std::string_view text) {
    float values[2] = {};
    if (!ParseFloats(text, values, 2)) {
        return std::nullopt;
    }
    return engine::Vec2{values[0], values[1]};
}

std::optional<int> ParseSide(std::string_view text) {
    std::optional<int64_t> value = ReplayText::ParseInt(text);
    if (!value || *value < 1 || *value > ReplayFrame::maxScreenSide) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

// Clearing the vectors keeps their room, so a frame used again and again need not allocate each
// time.
void ReplayFrame::Clear(int64_t frameIndex) {
    index = frameIndex;
    frameTime.reset();
    clockAdvance = 0;
    zoneOffset.reset();
    notices.clear();
    events.clear();
}

// The index does not count: it is written in the line but is no reason to write one.
bool ReplayFrame::Empty() const {
    return !frameTime && clockAdvance == 0 && !zoneOffset && notices.empty() && events.empty();
}

std::string_view ReplayFrame::KeyName(engine::Key key) {
    switch (key) {
        case engine::Key::UpArrow:
            return "up";
        case engine::Key::DownArrow:
            return "down";
        case engine::Key::W:
            return "w";
        case engine::Key::S:
            return "s";
        case engine::Key::Escape:
            return "escape";
        case engine::Key::F3:
            return "f3";
    }
    return "";
}

// Searching through KeyName keeps one table for both directions, so a name that was written is
// read back as the same key.
std::optional<engine::Key> ReplayFrame::KeyNamed(std::string_view name) {
    for (engine::Key key : allKeys) {
        if (KeyName(key) == name) {
            return key;
        }
    }
    return std::nullopt;
}

// Appends to what "out" holds and writes a line even for an empty frame, just its number;
// PlayRecorder clears the string and tests Empty first. A clock step of 17, a new size and a key
// in frame 12 give "12 clock=17 screen=800x600 keydown=up".
void ReplayFrame::AppendLine(std::string& out) const {
    ReplayText::AppendNumber(out, index);
    if (frameTime) {
        out += " dt=";
        ReplayText::AppendNumber(out, *frameTime);
    }
    if (clockAdvance != 0) {
        out += " clock=";
        ReplayText::AppendNumber(out, clockAdvance);
    }
    if (zoneOffset) {
        out += " zone=";
        ReplayText::AppendNumber(out, *zoneOffset);
    }
    // Notices and events each keep the order in which they were gathered, and the notices stand
    // before the events.
    for (const Notice& notice : notices) {
        switch (notice.kind) {
            case NoticeKind::ScreenSize:
                out += " screen=";
                ReplayText::AppendNumber(out, static_cast<int64_t>(notice.width));
                out += 'x';
                ReplayText::AppendNumber(out, static_cast<int64_t>(notice.height));
                break;
            case NoticeKind::SafeArea:
                AppendPoint(out, " safe=", notice.area.min());
                out += ',';
                ReplayText::AppendNumber(out, notice.area.width);
                out += ',';
                ReplayText::AppendNumber(out, notice.area.height);
                break;
            case NoticeKind::Pause:
                out += " pause";
                break;
            case NoticeKind::Resume:
                out += " resume";
                break;
        }
    }
    for (const Input::Event& event : events) {
        switch (event.kind) {
            case Kind::Key:
                out += event.down ? " keydown=" : " keyup=";
                out += KeyName(event.key);
                break;
            case Kind::Stick:
                out += " stick=";
                ReplayText::AppendNumber(out, event.value);
                break;
            case Kind::PointerDown:
                AppendPointer(out, " pointerdown=", event);
                break;
            case Kind::PointerMove:
                AppendPointer(out, " pointermove=", event);
                break;
            case Kind::PointerUp:
                AppendPointer(out, " pointerup=", event);
                break;
            case Kind::ReleaseAll:
                out += " releaseall";
                break;
        }
    }
    out += '\n';
}

// The returned text is the error, and none means success. The frame is cleared once the number is
// read and then filled item by item, so after an error it may hold part of the line and must not
// be used.
std::optional<std::string> ReplayFrame::Parse(std::string_view line, ReplayFrame& frame) {
    size_t space = line.find(' ');
    std::string_view number = line.substr(0, space);
    std::optional<int64_t> index = ReplayText::ParseInt(number);
    if (!index || *index < 0) {
        return "a frame line starts with its frame number, not '" + std::string(number) + "'";
    }
    frame.Clear(*index);
    // The rest keeps its leading space, and each round starts with one: for "7 pause stick=0" it
    // is " pause stick=0", then " stick=0", then empty.
    std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space);
    while (!rest.empty()) {
        // The length test catches a single space at the line's end, the last test a double space.
        if (rest.size() < 2 || rest.front() != ' ' || rest[1] == ' ') {
            return std::string("frame ") + std::string(number) +
                   ": the items must be parted by single spaces";
        }
        rest.remove_prefix(1);
        size_t end = rest.find(' ');
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        size_t equals = item.find('=');
        std::string_view name = item.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        bool hasValue = equals != std::string_view::npos;
        auto bad = [&](std::string_view why) {
            return "frame " + std::string(number) + ": '" + std::string(item) + "' " +
                   std::string(why);
        };
        // An item with '=' does not get in here, even with nothing after the sign, so "pause=" is
        // refused at the end of the chain below and "dt" alone is refused here.
        if (!hasValue) {
            if (name == "pause" || name == "resume") {
                Notice notice;
                notice.kind = name == "pause" ? NoticeKind::Pause : NoticeKind::Resume;
                frame.notices.push_back(notice);
            } else if (name == "releaseall") {
                Input::Event event;
                event.kind = Kind::ReleaseAll;
                frame.events.push_back(event);
            } else {
                return bad("is not an item of a frame");
            }
            continue;
        }
        if (name == "dt") {
            std::optional<double> seconds = ReplayText::ParseDouble(value);
            if (frame.frameTime || !seconds || *seconds < 0.001 || *seconds > 1.0) {
                return bad("is not the frame's one frame time, from 0.001 to 1 s");
            }
            frame.frameTime = seconds;
        } else if (name == "clock") {
            std::optional<int64_t> advance = ReplayText::ParseInt(value);
            // A clock set by hand may jump a long way, but not beyond the calendar.
            constexpr int64_t tenThousandYears = 315'576'000'000'000;
            // The limit is 365.25 days of 86,400,000 ms, times 10,000. Zero is refused because
            // AppendLine never writes it, and because 0 is the mark of a clock item not yet seen.
            if (frame.clockAdvance != 0 || !advance || *advance == 0 ||
                std::abs(*advance) > tenThousandYears) {
                return bad("is not the frame's one move of the clock in milliseconds");
            }
            frame.clockAdvance = *advance;
        } else if (name == "zone") {
            std::optional<int64_t> offset = ReplayText::ParseInt(value);
            // Zero is allowed here, unlike for the clock: going from 3600 back to 0 is a real
            // change, and the optional tells set from unset.
            if (frame.zoneOffset || !offset || std::abs(*offset) > 24 * 3600) {
                return bad("is not the frame's one time-zone offset in seconds");
            }
            frame.zoneOffset = offset;
        } else if (name == "screen") {
            size_t by = value.find('x');
            // Without an 'x' the whole value goes to the width and the height stays empty, so the
            // item is refused.
            std::optional<int> width = ParseSide(value.substr(0, by));
            std::optional<int> height =
                by == std::string_view::npos ? std::nullopt : ParseSide(value.substr(by + 1));
            if (!width || !height) {
                return bad("is not a screen size WIDTHxHEIGHT in pixels");
            }
            // Unlike dt, clock and zone, notices may repeat within a line, as several can gather
            // between two frames.
            Notice notice;
            notice.kind = NoticeKind::ScreenSize;
            notice.width = *width;
            notice.height = *height;
            frame.notices.push_back(notice);
        } else if (name == "safe") {
            float values[4] = {};
            // X and Y may be negative; only the width and height may not.
            if (!ParseFloats(value, values, 4) || values[2] < 0.0f || values[3] < 0.0f) {
                return bad("is not a safe area X,Y,WIDTH,HEIGHT in pixels");
            }
            Notice notice;
            notice.kind = NoticeKind::SafeArea;
            notice.area = engine::Rect(values[0], values[1], values[2], values[3]);
            frame.notices.push_back(notice);
        } else if (name == "keydown" || name == "keyup") {
            std::optional<engine::Key> key = KeyNamed(value);
            if (!key) {
                return bad("names no key (up, down, w, s, escape, f3)");
            }
            Input::Event event;
            event.kind = Kind::Key;
            event.key = *key;
            event.down = name == "keydown";
            frame.events.push_back(event);
        } else if (name == "stick") {
            std::optional<float> stick = ReplayText::ParseFloat(value);
            if (!stick || *stick < -1.0f || *stick > 1.0f) {
                return bad("is not a stick value from -1 to 1");
            }
            Input::Event event;
            event.kind = Kind::Stick;
            event.value = *stick;
            frame.events.push_back(event);
        } else if (name == "pointerdown" || name == "pointermove" || name == "pointerup") {
            int pointer = Input::mousePointer;
            // "10,20#3" splits into pointer 3 and the position "10,20". Only the value is
            // shortened, so the messages still quote the whole item.
            size_t hash = value.find('#');
            if (hash != std::string_view::npos) {
                std::optional<int64_t> number = ReplayText::ParseInt(value.substr(hash + 1));
                if (!number || *number < 0 || *number > maxPointer) {
                    return bad("is not a pointer position X,Y or X,Y#POINTER");
                }
                pointer = static_cast<int>(*number);
                value = value.substr(0, hash);
            }
            std::optional<engine::Vec2> at = ParsePoint(value);
            if (!at) {
                return bad("is not a pointer position X,Y or X,Y#POINTER");
            }
            Input::Event event;
            event.kind = name == "pointerdown"   ? Kind::PointerDown
                         : name == "pointermove" ? Kind::PointerMove
                                                 : Kind::PointerUp;
            event.position = *at;
            event.pointer = pointer;
            frame.events.push_back(event);
        } else {
            return bad("is not an item of a frame");
        }
    }
    return std::nullopt;
}
