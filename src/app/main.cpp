#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    CommandLine::Parsed parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return parsed.exitCode;
    }
    if (parsed.options->headless) {
        return HeadlessRunner(*parsed.options).Run(std::cerr);
    }
    return WindowRunner(*parsed.options).Run(std::cerr);
}
