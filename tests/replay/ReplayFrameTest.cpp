/*
 * Fixes the text form of a single frame in both directions: a table pairs frames with their exact
 * lines, and each frame is written, compared, parsed and compared again. Small helpers build the
 * events and notices that fill the table. Further tests cover when a frame counts as empty, which
 * decides whether it needs a line, and what the parser says about malformed lines. A change to the
 * expected texts here means that replay files already written may no longer be read.
 */
#include "platform/replay/ReplayFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;
using Kind = engine::Input::EventKind;
using Notice = ReplayFrame::Notice;
using NoticeKind = ReplayFrame::NoticeKind;

// This helper and those below set only the fields their kind uses and leave the others at their
// defaults.
Input::Event KeyEvent(Key key, bool down) {
    Input::Event event;
    event.kind = Kind::Key;
    event.key = key;
    event.down = down;
    return event;
}

// Events are the mouse's unless a pointer number is given; the mouse's number is not written out,
// as the table of lines shows.
Input::Event PointerEvent(Kind kind, float x, float y, int pointer = Input::mousePointer) {
    Input::Event event;
    event.kind = kind;
    event.position = {x, y};
    event.pointer = pointer;
    return event;
}

Input::Event StickEvent(float value) {
    Input::Event event;
    event.kind = Kind::Stick;
    event.value = value;
    return event;
}

Input::Event ReleaseAll() {
    Input::Event event;
    event.kind = Kind::ReleaseAll;
    return event;
}

Notice Screen(int width, int height) {
    Notice notice;
    notice.kind = NoticeKind::ScreenSize;
    notice.width = width;
    notice.height = height;
    return notice;
}

Notice Safe(engine::Rect area) {
    Notice notice;
    notice.kind = NoticeKind::SafeArea;
    notice.area = area;
    return notice;
}

Notice Pause(bool paused) {
    Notice notice;
    // Pausing and resuming are two kinds, not one kind with a flag, so both items stand on a line
    // without a value.
    notice.kind = paused ? NoticeKind::Pause : NoticeKind::Resume;
    return notice;
}

// Serves both directions: `line` is what the frame must be written as, newline included, and what
// must read back as `frame`.
struct LineCase {
    const char* what;
    ReplayFrame frame;
    const char* line;
};

ReplayFrame Frame(int64_t index) {
    ReplayFrame frame;
    frame.index = index;
    return frame;
}

std::vector<LineCase> LineCases() {
    std::vector<LineCase> cases;
    ReplayFrame clock = Frame(4);
    clock.clockAdvance = 17;
    cases.push_back({"the clock moved", clock, "4 clock=17\n"});
    ReplayFrame back = Frame(5);
    // The clock moves in milliseconds, so an hour back is -3600000, while the zone is in seconds,
    // so -18000 is five hours behind UTC.
    back.clockAdvance = -3600000;
    back.zoneOffset = -18000;
    cases.push_back(
        {"the clock set back an hour in another zone", back, "5 clock=-3600000 zone=-18000\n"});
    ReplayFrame time = Frame(6);
    // Seventeen significant digits, the number that is enough to tell any two doubles apart.
    time.frameTime = 0.016712345678901234;
    cases.push_back({"a real frame time, to the last bit", time, "6 dt=0.016712345678901234\n"});
    ReplayFrame keys = Frame(7);
    // Ups and downs need not pair within a frame: the line repeats the events in their order and
    // leaves it to playback what they mean together.
    keys.events = {KeyEvent(Key::UpArrow, true), KeyEvent(Key::DownArrow, false),
                   KeyEvent(Key::W, true),       KeyEvent(Key::S, false),
                   KeyEvent(Key::Escape, true),  KeyEvent(Key::F3, true)};
    cases.push_back({"every key", keys,
                     "7 keydown=up keyup=down keydown=w keyup=s keydown=escape keydown=f3\n"});
    ReplayFrame pointer = Frame(8);
    // Floats take their shortest exact form: 270 has no decimal point and 0.1f is written as 0.1,
    // not as 0.10000000149. The negative coordinate shows that positions beyond the screen's edge
    // are kept as they are.
    pointer.events = {PointerEvent(Kind::PointerDown, 270.0f, 480.5f),
                      PointerEvent(Kind::PointerMove, 271.25f, -3.0f),
                      PointerEvent(Kind::PointerUp, 0.1f, 1e-7f), StickEvent(-0.75f), ReleaseAll()};
    cases.push_back({"the pointer, the stick and letting go", pointer,
                     "8 pointerdown=270,480.5 pointermove=271.25,-3 pointerup=0.1,1e-07 "
                     "stick=-0.75 releaseall\n"});
    ReplayFrame fingers = Frame(10);
    // 2147483647 is the highest pointer number; the damaged lines below include the next one. Its
    // pointer goes up without having gone down, which the format does not check.
    fingers.events = {PointerEvent(Kind::PointerDown, 90.0f, 200.0f, 2),
                      PointerEvent(Kind::PointerDown, 400.0f, 200.0f),
                      PointerEvent(Kind::PointerUp, 91.0f, 201.0f, 2147483647)};
    cases.push_back({"two fingers: the second's number after '#', the mouse's none", fingers,
                     "10 pointerdown=90,200#2 pointerdown=400,200 pointerup=91,201#2147483647\n"});
    ReplayFrame platform = Frame(9);
    // Notices and events are separate lists, and the line puts the notices first. Order is kept
    // within each list, but not between a notice and an event of the same frame.
    platform.notices = {Screen(630, 1120), Safe({0.0f, 69.5f, 630.0f, 973.25f}), Pause(true),
                        Pause(false)};
    platform.events = {ReleaseAll()};
    cases.push_back({"what the platform sent between frames, in order", platform,
                     "9 screen=630x1120 safe=0,69.5,630,973.25 pause resume releaseall\n"});
    return cases;
}

// The line format is what replay files hold: it stays as it is, and reads back exactly.
TEST(ReplayFrameTest, AFrameIsWrittenAsItsDocumentedLineAndReadsBackTheSame) {
    for (const LineCase& c : LineCases()) {
        SCOPED_TRACE(c.what);
        std::string line;
        c.frame.AppendLine(line);
        EXPECT_EQ(line, c.line);
        ReplayFrame read;
        // Parse wants the line without its newline, so the last character is cut off. An empty
        // optional means success; otherwise it holds the message.
        std::optional<std::string> error =
            ReplayFrame::Parse(std::string_view(line).substr(0, line.size() - 1), read);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(read, c.frame);
    }
}

TEST(ReplayFrameTest, AFrameOfTheFixedTimeWithNothingElseHasNoLine) {
    ReplayFrame frame = Frame(3);
    EXPECT_TRUE(frame.Empty());
    frame.notices.push_back(Pause(true));
    EXPECT_FALSE(frame.Empty());
    // Clearing drops the notice and gives the frame its next index, so one object can be filled
    // frame after frame. An index alone leaves a frame empty.
    frame.Clear(4);
    EXPECT_TRUE(frame.Empty());
    EXPECT_EQ(frame.index, 4);
}

TEST(ReplayFrameTest, ADamagedLineSaysWhatIsWrongWithIt) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Some of these are well formed and still refused. `clock=0` is one, because a clock that did
    // not move is expressed by leaving the item out. A second `dt` is another, though key and
    // pointer items may repeat. Spaces are strict too: a doubled or trailing one is an error, not
    // something to skip.
    const Case cases[] = {
        {"", "starts with its frame number"},
        {"x pause", "starts with its frame number, not 'x'"},
        {"-1 pause", "starts with its frame number"},
        {"3  pause", "single spaces"},
        {"3 pause ", "single spaces"},
        {"3 jump", "'jump' is not an item of a frame"},
        {"3 dt=0", "frame time"},
        {"3 dt=2", "frame time"},
        {"3 dt=0.01 dt=0.02", "one frame time"},
        {"3 dt=nan", "frame time"},
        {"3 clock=0", "move of the clock"},
        {"3 clock=1.5", "move of the clock"},
        {"3 zone=999999", "time-zone offset"},
        {"3 screen=0x960", "screen size"},
        {"3 screen=540", "screen size"},
        {"3 screen=540x960x2", "screen size"},
        {"3 safe=0,0,-1,5", "safe area"},
        {"3 safe=0,0,1", "safe area"},
        {"3 keydown=f9", "names no key"},
        {"3 keyup=", "names no key"},
        {"3 stick=1.5", "stick value"},
        {"3 pointerdown=1", "pointer position"},
        {"3 pointerdown=1,2,3", "pointer position"},
        {"3 pointermove=inf,2", "pointer position"},
        {"3 pointerup=1e9,2", "pointer position"},
        {"3 pointerdown=1,2#", "pointer position"},
        {"3 pointerdown=1,2#-1", "pointer position"},
        {"3 pointerdown=1,2#2147483648", "pointer position"},
        {"3 pointerdown=1,2#3#4", "pointer position"},
        {"3 pause=1", "is not an item"},
    };
    for (const Case& c : cases) {
        ReplayFrame frame;
        std::optional<std::string> error = ReplayFrame::Parse(c.line, frame);
        ASSERT_TRUE(error) << "'" << c.line << "' was read";
        // Only a fragment is compared, so the wording around it can change without touching the
        // table.
        EXPECT_THAT(*error, testing::HasSubstr(c.says)) << c.line;
    }
}

}  // namespace
