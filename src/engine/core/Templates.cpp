/*
 * Keeps templates in registration order and looks them up by a linear scan over their paths. Each
 * one sits in its own heap allocation, so references and pointers handed out stay valid as the
 * list grows.
 */
#include "engine/core/Templates.h"

#include <algorithm>

namespace engine {

const Template& Templates::Register(std::string path, Template::Builder builder) {
    for (auto& t : templates_) {
        if (t->path == path) {
            t->build = std::move(builder);
            return *t;
        }
    }
    auto t = std::make_unique<Template>();
    // Nothing here erases entries, so ids run 1, 2, 3 in registration order and do not repeat.
    t->id = static_cast<int>(templates_.size()) + 1;
    size_t slash = path.find_last_of('/');
    t->name = slash == std::string::npos ? path : path.substr(slash + 1);
    t->path = std::move(path);
    t->build = std::move(builder);
    templates_.push_back(std::move(t));
    return *templates_.back();
}

const Template* Templates::Find(std::string_view path) const {
    for (const auto& t : templates_) {
        if (t->path == path) {
            return t.get();
        }
    }
    return nullptr;
}

std::vector<const Template*> Templates::FindAll(std::string_view folder) const {
    std::vector<const Template*> found;
    for (const auto& t : templates_) {
        std::string_view path = t->path;
        // The slash check stops at whole path parts: "Popups" matches "Popups/A", but neither
        // "PopupsOld/A" nor "Popups" itself.
        if (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
            path[folder.size()] == '/') {
            found.push_back(t.get());
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Template* a, const Template* b) { return a->path < b->path; });
    return found;
}

}  // namespace engine
