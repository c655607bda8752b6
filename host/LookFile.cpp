#include "LookFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "PhotoLook.h"
#include "PngText.h"

namespace lumisette {

std::function<void()> readLookFromPhoto(const std::string& path, std::string& problem) {
    // Non-blocking, so that a fifo is refused instead of waiting for a writer; the type and
    // size come from what was opened, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot read " + path + ": " + std::strerror(errno);
        return {};
    }
    struct stat info {};
    std::vector<std::uint8_t> png;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = path + " is not a regular file";
    } else if (std::uintmax_t(info.st_size) > kMaxLookPhotoBytes) {
        problem =
            path + " is larger than a photo (" + std::to_string(kMaxLookPhotoBytes >> 20) + " MB)";
    } else {
        // At most the cap, should the file grow while it is read.
        png.resize(std::size_t(info.st_size) + 1);
        std::size_t done = 0;
        while (done < png.size()) {
            const ssize_t n = ::read(fd, png.data() + done, png.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        png.resize(std::min<std::size_t>(done, kMaxLookPhotoBytes));
    }
    ::close(fd);
    if (!problem.empty()) return {};
    const auto json = readPngText(png, kLookKeyword);
    if (!json) {
        problem = path + " is not a photo that remembers a look";
        return {};
    }
    return parseLook(*json, problem);
}

}  // namespace lumisette
