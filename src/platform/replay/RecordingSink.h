#pragma once

#include <cstdint>
#include <string_view>

// Where a recording of play goes, frame by frame (PlayRecorder): a replay file, or the ring
// of the last minutes a development build keeps.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    // One frame as it starts: its number, its real frame time and its line of the replay
    // file (ReplayFrame, with its line break), empty when the frame needs none.
    virtual void OnFrame(int64_t index, double frameTime, std::string_view line) = 0;
};
