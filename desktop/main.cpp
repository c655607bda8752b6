#include <cstdio>

#include "HeadlessRunner.h"
#include "Options.h"
#include "SmokeApplication.h"

int main(int argc, char** argv) {
    const lumisette::ParsedOptions parsed = lumisette::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumisette: %s\n%s", parsed.error.c_str(), lumisette::usageText());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(lumisette::usageText(), stdout);
        return 0;
    }
    lumisette::Options options = parsed.options;
    if (options.assetDir.empty()) options.assetDir = LUMISETTE_DEFAULT_ASSET_DIR;
    if (!options.headless) {
        std::fprintf(stderr, "lumisette: no window support in this build; running headless\n");
    }
    return lumisette::runHeadless(options, lumisette::createSmokeApplication);
}
