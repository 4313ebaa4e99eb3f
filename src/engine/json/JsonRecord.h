#pragma once

#include <string_view>

namespace engine {

// A plain record that the JSON helpers can read and write: it lists its fields once, in
// declared order, to any visitor:
//
//     template <class V>
//     void VisitFields(V& v) {
//         v("floorName", floorName);
//         v("gap", gap);
//     }
//
// Fields may be int, float, bool, std::string, nested records and std::vector of these.
// Writers call VisitFields on a const record through a cast and only ever read the fields.
struct JsonFieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
concept JsonRecord = requires(T& record, JsonFieldProbe& probe) {
    record.VisitFields(probe);
};

}  // namespace engine
