#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "base/Log.h"

extern char** environ;

namespace lumisette {

bool openUrl(const std::string& url, const std::string& opener) {
    if (url.empty() || opener.empty()) {
        engine::logDebug("host", "openUrl: no address or no opener; nothing opened");
        return false;
    }
    std::string program = opener, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::logDebug("host", "openUrl: cannot start %s: %s", program.c_str(),
                         std::strerror(error));
        return false;
    }
    // The opener may outlive the call (a browser it hands over to); only its exit is collected.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace lumisette
