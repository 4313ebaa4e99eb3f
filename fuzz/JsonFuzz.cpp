// The JSON reader and writer: any text either fails with an error value or reads into the
// record; a record written out (pretty or compact) reads back as the same record and writes
// the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/json/Json.h"

namespace {

struct Inner {
    int count = 0;
    std::string label;

    template <class V>
    void VisitFields(V& v) {
        v("count", count);
        v("label", label);
    }
};

// A field of every kind the records use.
struct Everything {
    int whole = 0;
    float real = 0.0f;
    bool flag = false;
    std::string text;
    std::vector<int> wholes;
    std::vector<float> reals;
    std::vector<std::string> texts;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<std::vector<int>> grid;

    template <class V>
    void VisitFields(V& v) {
        v("whole", whole);
        v("real", real);
        v("flag", flag);
        v("text", text);
        v("wholes", wholes);
        v("reals", reals);
        v("texts", texts);
        v("inner", inner);
        v("inners", inners);
        v("grid", grid);
    }
};

void RoundTrip(const Everything& record, bool pretty) {
    std::string written = engine::ToJsonText(record, pretty);
    Everything again;
    FuzzCheck(!engine::FromJsonText(written, again, "written", true),
              "a written record reads back");
    FuzzCheck(engine::ToJsonText(again, pretty) == written,
              "a record read back writes the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool strict : {false, true}) {
        Everything record;
        if (!engine::FromJsonText(text, record, "fuzz", strict)) {
            RoundTrip(record, true);
            RoundTrip(record, false);
        }
    }
    return 0;
}
