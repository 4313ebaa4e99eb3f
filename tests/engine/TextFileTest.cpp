/*
 * Checks that reading a file returns its exact bytes and that a failed read gives one predictable
 * message.
 */
#include "engine/resources/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/TempFolder.h"

namespace {

using engine::TextFile;
using engine::test::TempFolder;

TEST(TextFileTest, ReadsEveryByteOfFilesOfAnySize) {
    TempFolder temp;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        // Runs through the values 0 to 250, so NUL and line-break bytes are included. A period of
        // 251 does not line up with power-of-two buffers, so a repeated or swapped block would
        // show.
        bytes += static_cast<char>(i % 251);
    }
    for (const std::string& text : {std::string(), std::string("one line\n"), bytes}) {
        SCOPED_TRACE(text.size());
        std::filesystem::path file = temp.Path() / "file.bin";
        // The same file is reused, so the old content is cut off; binary mode keeps the bytes
        // unchanged.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        engine::Result<std::string> read = TextFile::Read(file, "the file");
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(read.Value(), text);
    }
}

TEST(TextFileTest, WhatCannotBeReadIsOneLineNamingTheFile) {
    TempFolder temp;
    struct Case {
        std::filesystem::path file;
        std::string why;
    };
    const Case cases[] = {
        {temp.Path() / "missing.json", "No such file or directory"},
        {temp.Path(), "it is a folder"},
    };
    for (const Case& c : cases) {
        engine::Result<std::string> read = TextFile::Read(c.file, "the record");
        ASSERT_FALSE(read) << c.file;
        // The whole text is compared, so the caller's wording for the file must appear in it
        // unchanged.
        EXPECT_EQ(read.Error(), "cannot read the record " + c.file.string() + ": " + c.why);
    }
}

}  // namespace
