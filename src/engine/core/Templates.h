#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

// The registry of object templates by path. Scene builders register templates before
// the records that refer to them are loaded; records resolve their references here.
class Templates {
public:
    // Registers a builder under `path`; registering a path twice replaces the builder but
    // keeps the template's identity, so records that resolved it stay valid.
    const Template& Register(std::string path, Template::Builder builder);
    const Template* Find(std::string_view path) const;
    // Every template in `folder` or below it ("Popups/LoadingScreens" finds
    // "Popups/LoadingScreens/Gliding"), sorted by path, as resources load a folder.
    std::vector<const Template*> FindAll(std::string_view folder) const;
    size_t Count() const { return templates_.size(); }

private:
    std::vector<std::unique_ptr<Template>> templates_;
};

}  // namespace engine
