/*
 * Finds a colour by its name and lists the names, both from one table, so an entry added there is
 * known to both.
 */
#include "scenes/Palette.h"

#include <utility>

namespace {

const std::pair<std::string_view, engine::Color> named[] = {
    {"cream", Palette::cream},         {"wood", Palette::wood},   {"brass", Palette::brass},
    {"carpetRed", Palette::carpetRed}, {"night", Palette::night}, {"ink", Palette::ink},
    {"green", Palette::green},         {"grey", Palette::grey},   {"copper", Palette::copper},
    {"white", Palette::white},         {"black", Palette::black}};

}  // namespace

std::optional<engine::Color> Palette::Named(std::string_view name) {
    for (const auto& [key, color] : named) {
        if (key == name) {
            return color;
        }
    }
    return std::nullopt;
}

std::string Palette::Names() {
    std::string names;
    for (const auto& entry : named) {
        // The separator goes in only once a name stands before it, so the list has no leading
        // comma.
        names += names.empty() ? "" : ", ";
        names += entry.first;
    }
    return names;
}
