/*
 * Reads a run's output files back; an unreadable file reaches Report's JSON parser as empty text,
 * which makes it throw.
 */
#include "platform/RunFiles.h"

#include <fstream>
#include <sstream>

std::string RunFiles::Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json RunFiles::Report(const std::filesystem::path& file) {
    nlohmann::json report = nlohmann::json::parse(Text(file));
    report.erase("wall_seconds");
    return report;
}
