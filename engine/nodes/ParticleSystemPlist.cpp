// Reading emitter descriptions: the .plist keys and the embedded, compressed texture.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/Plist.h"
#include "io/PlistValue.h"
#include "nodes/ParticleSystem.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"

namespace engine {
namespace {

constexpr const char* kTag = "ParticleSystem";

// Gathers six bits per character and writes three bytes for every four characters. Decoding ends
// at the first '=' or at the end of the text, so padding may be absent.
std::vector<std::uint8_t> decodeBase64(const std::string& text) {
    static const std::array<std::int8_t, 256> table = [] {
        std::array<std::int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = std::int8_t(i);
        return t;
    }();
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    // Unsigned, because a negative char would index before the table.
    for (unsigned char ch : text) {
        if (ch == '=') break;
        const int v = table[ch];
        if (v < 0) continue;  // line breaks and spaces inside the file's text
        bits = (bits << 6) | std::uint32_t(v);
        if (++count == 4) {
            out.push_back(std::uint8_t(bits >> 16));
            out.push_back(std::uint8_t(bits >> 8));
            out.push_back(std::uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A short last group still holds whole bytes: two characters carry 12 bits, of which the low 4
    // are filler, and three carry 18, of which the low 2 are. "TWE=" leaves 79236, and the shifts
    // by 10 and 2 give 77 and 97, "Ma". A lone last character has too few bits for a byte and is
    // dropped.
    if (count == 2) out.push_back(std::uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(std::uint8_t(bits >> 10));
        out.push_back(std::uint8_t(bits >> 2));
    }
    return out;
}

/// gzip or zlib stream → bytes; nullopt when it is neither or is damaged.
std::optional<std::vector<std::uint8_t>> inflateBytes(const std::vector<std::uint8_t>& in) {
    // Zeroed, which makes zlib use its own allocator.
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;  // +32: detect the header
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk;
    int status = Z_OK;
    // The unpacked size is not known beforehand, so the output is collected in pieces of up to 16
    // KB. Any status but Z_OK ends the loop; empty input ends it at once with an error from
    // inflate.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;  // truncated
    }
    // Released before the status is judged, so that damaged input frees zlib's state too. Only
    // Z_STREAM_END means the whole stream was read and its checksum matched; partial output is
    // thrown away.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test must come first, as std::equal would read past the end of shorter data.
    return bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
}

// Keeps the slash so that a file name can be appended: "fx/fire.plist" gives "fx/", and a bare
// name gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The file's picture: by name (beside the .plist first, then along the search paths), else
/// the embedded data, registered in the loader under the picture's name.
Texture* loadTexture(const ParticleSystem::Definition& d, const std::string& plistFile) {
    Director& director = Director::shared();
    TextureLoader& loader = director.textureLoader();
    // A picture without a name gets a key made from its .plist, such as "fx/fire.plist#texture".
    // Embedded data is added under this key, so the lookup below spares later systems from
    // unpacking it again while the loader keeps it.
    const std::string key = d.textureFileName.empty() ? plistFile + "#texture" : d.textureFileName;
    if (Texture* cached = loader.find(key)) return cached;
    if (!d.textureFileName.empty()) {
        const std::string beside = directoryOf(plistFile) + d.textureFileName;
        // The names are equal when the .plist has no directory; the search below then covers the
        // file.
        if (beside != d.textureFileName && director.fileUtils().isFileExist(beside)) {
            return loader.addImage(beside);
        }
        if (director.fileUtils().isFileExist(d.textureFileName)) {
            return loader.addImage(d.textureFileName);
        }
    }
    // A description with neither name nor data is a valid one without a picture, so only a name
    // that led nowhere is logged.
    if (d.textureImageData.empty()) {
        if (!d.textureFileName.empty()) {
            logDebug(kTag, "%s: texture \"%s\" not found", plistFile.c_str(),
                     d.textureFileName.c_str());
        }
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> png;
    if (isPng(d.textureImageData)) {
        png = d.textureImageData;
    } else {
        // Data without the PNG signature is taken as compressed. What comes out is not tested here
        // but handed to the loader.
        png = inflateBytes(d.textureImageData);
    }
    Texture* texture = png ? loader.addFile(key, std::move(*png)) : nullptr;
    // Reached with null both when unpacking failed and when the loader gave no texture.
    if (!texture) logDebug(kTag, "%s: embedded texture cannot be read", plistFile.c_str());
    return texture;
}

}  // namespace

// Starts from a default Definition and overwrites field by field. The helpers pass the current
// value as the fallback, so a key that is absent leaves its field as it was.
ParticleSystem::Definition ParticleSystem::Definition::fromPlist(const PlistValue& dict,
                                                                 std::string_view source) {
    Definition d;
    // Non-finite numbers (a damaged file) keep the default.
    auto num = [&](const char* key, float fallback) {
        const float v = dict[key].asFloat(fallback);
        return std::isfinite(v) ? v : fallback;
    };
    auto read = [&](const char* key, float& field) { field = num(key, field); };
    auto readColor = [&](const char* prefix, Color4F& c) {
        const std::string p = prefix;
        c = {num((p + "Red").c_str(), c.r), num((p + "Green").c_str(), c.g),
             num((p + "Blue").c_str(), c.b), num((p + "Alpha").c_str(), c.a)};
    };

    // Whole numbers are clamped before the cast: a file's 1e30 does not fit an int.
    auto whole = [&](const char* key, int fallback, int low, int high) {
        return static_cast<int>(std::clamp(num(key, float(fallback)), float(low), float(high)));
    };
    // Half the int range, because the limit passes through float: the full maximum would round up
    // to 2^31, which no int holds, while this one rounds to 2^30.
    d.maxParticles = whole("maxParticles", d.maxParticles, 0, std::numeric_limits<int>::max() / 2);
    read("duration", d.duration);
    d.emitterType = num("emitterType", 0) == 1 ? EmitterType::Radial : EmitterType::Gravity;
    if (dict.find("positionType")) {
        // The range is one wider on each side than the valid types, so that a bad value lands on
        // -1 or 3 and is ignored. Clamping to 0..2 would turn 7 into Grouped.
        const int type = whole("positionType", 0, -1, 3);
        if (type >= 0 && type <= 2) d.positionType = static_cast<PositionType>(type);
    }
    // Set only when the key is present, as an unset rate has its own meaning. A non-finite rate
    // becomes 0, not unset.
    if (dict.find("emissionRate")) d.emissionRate = num("emissionRate", 0);
    read("particleLifespan", d.lifespan);
    read("particleLifespanVariance", d.lifespanVariance);
    read("angle", d.angle);
    read("angleVariance", d.angleVariance);
    read("sourcePositionx", d.sourcePosition.x);
    read("sourcePositiony", d.sourcePosition.y);
    read("sourcePositionVariancex", d.sourcePositionVariance.x);
    read("sourcePositionVariancey", d.sourcePositionVariance.y);
    readColor("startColor", d.startColor);
    readColor("startColorVariance", d.startColorVariance);
    readColor("finishColor", d.finishColor);
    readColor("finishColorVariance", d.finishColorVariance);
    read("startParticleSize", d.startSize);
    read("startParticleSizeVariance", d.startSizeVariance);
    read("finishParticleSize", d.finishSize);
    read("finishParticleSizeVariance", d.finishSizeVariance);
    read("rotationStart", d.rotationStart);
    read("rotationStartVariance", d.rotationStartVariance);
    read("rotationEnd", d.rotationEnd);
    read("rotationEndVariance", d.rotationEndVariance);
    bool knownBlend = true;
    auto factor = [&](const char* key, std::uint32_t& field) {
        if (!dict.find(key)) return;
        const double v = dict[key].asDouble(-1);
        // Range and wholeness are checked before the cast, which is undefined for a double that
        // does not fit. The fallback of -1 fails the first test.
        const bool known = v >= 0 && v <= 0xFFFF && v == std::floor(v) &&
                           isBlendFactor(static_cast<std::uint32_t>(v));
        if (known) field = static_cast<std::uint32_t>(v);
        // Gathers both results for a single log line. Each factor is judged alone, so a bad source
        // does not discard a good destination.
        knownBlend &= known;
    };
    factor("blendFuncSource", d.blend.source);
    factor("blendFuncDestination", d.blend.destination);
    if (!knownBlend) {
        logDebug(kTag, "%s: unknown blend factors (%s, %s); the defaults stand in",
                 source.empty() ? "particle description" : std::string(source).c_str(),
                 dict["blendFuncSource"].asString("-").c_str(),
                 dict["blendFuncDestination"].asString("-").c_str());
    }

    read("gravityx", d.gravity.x);
    read("gravityy", d.gravity.y);
    read("speed", d.speed);
    read("speedVariance", d.speedVariance);
    read("radialAcceleration", d.radialAcceleration);
    // Editors write both spellings of the variance keys.
    read("radialAccelVariance", d.radialAccelerationVariance);
    // Read second, so this spelling wins when a file has both; when it is absent, the value just
    // read stays.
    read("radialAccelerationVariance", d.radialAccelerationVariance);
    read("tangentialAcceleration", d.tangentialAcceleration);
    read("tangentialAccelVariance", d.tangentialAccelerationVariance);
    read("tangentialAccelerationVariance", d.tangentialAccelerationVariance);

    read("maxRadius", d.maxRadius);
    read("maxRadiusVariance", d.maxRadiusVariance);
    read("minRadius", d.minRadius);
    read("minRadiusVariance", d.minRadiusVariance);
    read("rotatePerSecond", d.rotatePerSecond);
    read("rotatePerSecondVariance", d.rotatePerSecondVariance);

    d.textureFileName = dict["textureFileName"].asString();
    const PlistValue& data = dict["textureImageData"];
    // The picture may come as binary data, taken as it is, or as base64 text. Any other type
    // leaves the bytes empty.
    if (data.type() == PlistValue::Type::Data) {
        d.textureImageData = data.asData();
    } else if (data.type() == PlistValue::Type::String) {
        d.textureImageData = decodeBase64(data.asString());
    }
    return d;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const std::optional<PlistValue> root = readPlist(Director::shared().fileUtils(), plistFile);
    if (!root || !root->isDictionary()) {
        // A missing or unreadable file has been logged by the reader already.
        if (root)
            logDebug(kTag, "%s: no emitter description; the system stays empty", plistFile.c_str());
        // Callers get a system even on failure, so they need no null check for a bad file.
        return create(Definition{.maxParticles = 0});
    }
    Definition definition = Definition::fromPlist(*root, plistFile);
    ParticleSystem* system = create(definition);
    // Loaded from the local definition, with plistFile needed to look beside the file and to name
    // an unnamed picture. Null is stored when no picture was found.
    system->m_texture = loadTexture(definition, plistFile);
    // The compressed picture is in the loader now; the copy is not worth keeping per node.
    system->m_def.textureImageData.clear();
    // clear() alone keeps the capacity; this asks for the memory back. As a result, definition()
    // shows no image data for a system made from a file.
    system->m_def.textureImageData.shrink_to_fit();
    return system;
}

}  // namespace engine
