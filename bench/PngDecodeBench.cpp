// libpng (the engine's decoder) against libspng on the game's pictures: every PNG in the
// given folder, decoded to RGBA8 by each in interleaved rounds, with the pixels compared.
// Prints figures; asserts nothing.
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "io/PictureDecode.h"
#include "io/PngCodec.h"

namespace {

// Gives the picture as RGBA8, or nullopt when a step fails. The context is freed on one line that
// success and failure both pass, so a new step should clear `ok` rather than return early.
std::optional<engine::Image> decodeWithSpng(const std::vector<std::uint8_t>& bytes) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return std::nullopt;
    engine::Image image;
    spng_ihdr ihdr{};
    std::size_t size = 0;
    // The order matters: the header is read from the buffer set just before, and the decoded size
    // follows from the header. The && chain stops at the first call that returns non-zero.
    bool ok = spng_set_png_buffer(ctx, bytes.data(), bytes.size()) == 0 &&
              spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        image.width = int(ihdr.width), image.height = int(ihdr.height);
        // For RGBA8 the size is width × height × 4, so a 100×50 picture needs 20,000 bytes.
        image.pixels.resize(size);
        // SPNG_DECODE_TRNS applies the file's tRNS chunk. Without it, pictures that keep their
        // transparency there would come out opaque and count as different from libpng's.
        ok = spng_decode_image(ctx, image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) ==
             0;
    }
    spng_ctx_free(ctx);
    if (!ok) return std::nullopt;
    return image;
}

// The per-channel division the engine used before premultiplyAlpha.
void premultiplyByDivision(engine::Image& image) {
    auto& px = image.pixels;
    // Adding 127 before dividing by 255 rounds to the nearest value: colour 200 at alpha 128 gives
    // (25600 + 127) / 255 = 100. Alpha itself stays as it is.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        px[i] = static_cast<std::uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<std::uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<std::uint8_t>((px[i + 2] * a + 127) / 255);
    }
}

// Uses the steady clock, so a change of the system time during a round can't distort the figure.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_png_decode ASSET_DIR [ROUNDS]\n");
        return 2;
    }
    // At least one round runs, even for "0" or text that atoi reads as 0. Otherwise the best times
    // would stay at their 1e9 start value.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // `files` and `names` grow together, so one index means the same picture in both.
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<std::string> names;
    std::size_t compressed = 0, decoded = 0;
    // Looks at the folder itself, not its subfolders. The extension must match exactly, so "A.PNG"
    // is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        names.push_back(entry.path().filename().string());
        compressed += files.back().size();
    }
    int mismatches = 0;
    for (const auto& bytes : files) {
        const auto a = engine::decodePng(bytes);
        const auto b = decodeWithSpng(bytes);
        // Counts libpng's output alone; both decoders' MB/s figures are worked out from this one
        // sum.
        if (a) decoded += a->pixels.size();
        // A picture that either decoder rejects counts as differing, even when both reject it.
        if (!a || !b || a->pixels != b->pixels) ++mismatches;
    }
    double png = 1e9, spng = 1e9;  // best round of each
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        // The images are thrown away at once, so allocating and freeing their pixels is part of
        // the time, as it is for libspng below.
        for (const auto& bytes : files) engine::decodePng(bytes);
        png = std::min(png, seconds(start));
        start = std::chrono::steady_clock::now();
        for (const auto& bytes : files) decodeWithSpng(bytes);
        spng = std::min(spng, seconds(start));
    }
    std::vector<engine::Image> images;
    for (const auto& bytes : files) images.push_back(*engine::decodePng(bytes));
    double division = 1e9, shifts = 1e9;
    for (int r = 0; r < rounds; ++r) {
        // Premultiplying works in place, so each pass needs fresh straight-alpha pixels. The
        // copying stays outside the timed part.
        std::vector<engine::Image> copy = images;
        auto start = std::chrono::steady_clock::now();
        for (auto& image : copy) premultiplyByDivision(image);
        division = std::min(division, seconds(start));
        copy = images;
        start = std::chrono::steady_clock::now();
        for (auto& image : copy) engine::premultiplyAlpha(image);
        shifts = std::min(shifts, seconds(start));
    }
    // The decode worker's job per picture: decode and premultiply, then the visible area,
    // scanned from the pixels or taken from the record the header reading found.
    std::vector<std::optional<engine::PngSize>> sizes;
    // One entry per file, in the same order, empty where the size could not be read; the code
    // below relies on sizes[i] belonging to files[i].
    for (const auto& bytes : files) sizes.push_back(engine::readPngSize(bytes));
    const auto recordedCount =
        std::count_if(sizes.begin(), sizes.end(), [](const auto& s) { return s && s->visible; });
    // Best of the rounds, for the pictures `only` lets through.
    const auto workerJob = [&](bool useRecord, auto only) {
        // Each call returns the shortest total in seconds over the pictures chosen, not a time per
        // picture; the division comes at printing.
        double best = 1e9;
        for (int r = 0; r < rounds; ++r) {
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (!only(i) || !sizes[i]) continue;
                // Works on a copy, so dropping the record for the scanning run leaves `sizes`
                // intact for the recorded run.
                engine::PngSize size = *sizes[i];
                if (!useRecord) size.visible.reset();
                std::string error;
                engine::VisibleArea area;
                engine::Image image = engine::decodePicture(files[i], size, error, area);
                // Emits no instructions, but tells the compiler that the results may be read, so
                // it can't drop the work that made them.
                asm volatile("" : : "g"(&area), "g"(&image) : "memory");
            }
            best = std::min(best, seconds(start));
        }
        return best;
    };
    const auto all = [](std::size_t) { return true; };
    // Full-screen pictures (backgrounds, hand and leg layers, overlays): what a scene entry
    // decodes most of.
    const auto large = [&](std::size_t i) {
        // The limit is on the area, not on either side: 1000×600 just qualifies, 900×600 with
        // 540,000 pixels does not.
        return sizes[i] && sizes[i]->width * sizes[i]->height >= 600'000;
    };
    const double scanning = workerJob(false, all), recorded = workerJob(true, all);
    const double largeScanning = workerJob(false, large), largeRecorded = workerJob(true, large);
    // Repeats the test in `large`, because this count is the divisor for the times measured with
    // it. Change both together.
    const auto largeCount = std::count_if(sizes.begin(), sizes.end(), [&](const auto& s) {
        return s && s->width * s->height >= 600'000;
    });
    double header = 1e9, scanOnly = 1e9;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& bytes : files) {
            auto size = engine::readPngSize(bytes);
            asm volatile("" : : "g"(&size) : "memory");
        }
        header = std::min(header, seconds(start));
        start = std::chrono::steady_clock::now();
        // Scans images decoded beforehand, so neither decoding nor premultiplying is in this
        // figure.
        for (const auto& image : images) {
            engine::VisibleArea area = engine::visibleArea(image);
            asm volatile("" : : "g"(&area) : "memory");
        }
        scanOnly = std::min(scanOnly, seconds(start));
    }
    // The picture whose scan takes longest (best of the rounds for each).
    double worstScan = 0;
    // Takes the best round of each picture first and the largest of those afterwards, so one
    // disturbed round doesn't single out the wrong picture.
    std::size_t worst = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        double best = 1e9;
        for (int r = 0; r < rounds; ++r) {
            const auto start = std::chrono::steady_clock::now();
            engine::VisibleArea area = engine::visibleArea(images[i]);
            asm volatile("" : : "g"(&area) : "memory");
            best = std::min(best, seconds(start));
        }
        if (best > worstScan) worstScan = best, worst = i;
    }
    // At least 1, so that an empty folder doesn't lead to a division by zero in the averages.
    const double n = double(std::max<std::size_t>(1, files.size()));
    std::printf("%zu pictures, %.1f MB compressed, %.1f MB decoded; %d differ\n", files.size(),
                compressed / 1e6, decoded / 1e6, mismatches);
    std::printf("libpng  %.1f ms (%.0f MB/s decoded)\nlibspng %.1f ms (%.0f MB/s decoded)\n",
                png * 1e3, decoded / png / 1e6, spng * 1e3, decoded / spng / 1e6);
    std::printf("premultiply: by division %.1f ms, premultiplyAlpha %.1f ms\n", division * 1e3,
                shifts * 1e3);
    std::printf(
        "decode worker per picture (decode, premultiply, visible area): scanned %.3f ms, "
        "recorded where the file has it (%td of %zu) %.3f ms; the scan alone %.3f ms\n",
        scanning * 1e3 / n, recordedCount, files.size(), recorded * 1e3 / n, scanOnly * 1e3 / n);
    std::printf(
        "the same for the %td pictures of 0.6 Mpx or more: scanned %.3f ms, recorded %.3f ms\n",
        largeCount, largeScanning * 1e3 / double(std::max<std::ptrdiff_t>(1, largeCount)),
        largeRecorded * 1e3 / double(std::max<std::ptrdiff_t>(1, largeCount)));
    // With no pictures `worst` is still 0, which would index an empty vector.
    if (!names.empty()) {
        std::printf("the longest scan: %s, %.3f ms\n", names[worst].c_str(), worstScan * 1e3);
    }
    std::printf("header read per picture (engine thread, the record included): %.4f ms\n",
                header * 1e3 / n);
    return 0;
}
