/*
 * Checks the raw bytes of a property list for deep nesting and for zero bytes in strings, without
 * building a value tree. XML goes through plain text scans, the nesting one keeping a single depth
 * counter. For a binary list, BinaryObjects reads the trailer, checks its numbers against the
 * size, and then decodes objects by their index in the offset table. The lookups rely on those
 * checked numbers, so valid() must be true before they are called. The depth check walks the
 * object graph from the root, while the zero check goes through the whole table.
 */
#include "io/PlistDepth.h"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {

// substr clips at the end of the text, so a prefix cut off there compares unequal. `at` must not
// exceed text.size(), or substr throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Bytes 0x01 0x02 give 258. `size` must be at most 8, or the leading bytes are shifted out.
std::uint64_t readBigEndian(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[i];
    return value;
}

/// The object table of a binary property list ("bplist00"), read from its trailer.
class BinaryObjects {
public:
    explicit BinaryObjects(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {
        // Too short for the 8-byte magic and the 32-byte trailer: m_valid stays false.
        if (bytes.size() < 8 + 32) return;
        const std::uint8_t* trailer = bytes.data() + bytes.size() - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_count = readBigEndian(trailer + 8, 8);
        m_top = readBigEndian(trailer + 16, 8);
        m_table = readBigEndian(trailer + 24, 8);
        const std::uint64_t body = bytes.size() - 32;
        // The order matters: m_offsetSize is known to be nonzero before the division, and m_table
        // < body keeps the subtraction from wrapping. Dividing also avoids the overflow that
        // m_count * m_offsetSize could have. With body 100, table 90 and 2-byte offsets, at most 5
        // objects fit.
        m_valid = m_offsetSize >= 1 && m_offsetSize <= 8 && m_refSize >= 1 && m_refSize <= 8 &&
                  m_count > 0 && m_top < m_count && m_table < body &&
                  m_count <= (body - m_table) / m_offsetSize;
    }

    bool valid() const { return m_valid; }
    std::uint64_t count() const { return m_count; }
    std::uint64_t top() const { return m_top; }

    /// Whether `object` is a string (ASCII or UTF-16) holding a zero byte or unit, or lies
    /// outside the file.
    bool zeroInString(std::uint64_t object) const {
        const std::uint64_t body = m_bytes.size() - 32;
        const std::uint64_t offset =
            readBigEndian(m_bytes.data() + m_table + object * m_offsetSize, m_offsetSize);
        if (offset >= body) return true;
        const unsigned type = m_bytes[offset] >> 4;
        if (type != 0x5 && type != 0x6) return false;
        std::uint64_t at = offset + 1, length = 0;
        if (!lengthAt(offset, at, length)) return true;
        // The length counts units, not bytes. A UTF-16 unit is zero only if both its bytes are, so
        // "A" stored as 00 41 passes.
        const std::uint64_t unit = type == 0x6 ? 2 : 1;
        if (length > (body - at) / unit) return true;
        for (std::uint64_t i = 0; i < length; ++i) {
            bool zero = true;
            for (std::uint64_t b = 0; b < unit; ++b) zero = zero && m_bytes[at + i * unit + b] == 0;
            if (zero) return true;
        }
        return false;
    }

    enum class Kind { Broken, Scalar, Container };
    /// What `object` is; for a container, the references it holds (keys and values of a
    /// dictionary) go to `out`.
    Kind children(std::uint64_t object, std::vector<std::uint64_t>& out) const {
        out.clear();
        const std::uint64_t offset =
            readBigEndian(m_bytes.data() + m_table + object * m_offsetSize, m_offsetSize);
        const std::uint64_t body = m_bytes.size() - 32;
        if (offset >= body) return Kind::Broken;
        const std::uint8_t marker = m_bytes[offset];
        const unsigned type = marker >> 4;
        if (type != 0xA && type != 0xB && type != 0xC && type != 0xD) return Kind::Scalar;
        std::uint64_t at = offset + 1, length = 0;
        // Bounding length by body first keeps the doubling below from overflowing.
        if (!lengthAt(offset, at, length) || length > body) return Kind::Broken;
        // A dictionary of n entries stores n key references and then n value references.
        const std::uint64_t refs = type == 0xD ? length * 2 : length;
        if (refs > (body - at) / m_refSize) return Kind::Broken;
        out.reserve(refs);
        for (std::uint64_t i = 0; i < refs; ++i) {
            const std::uint64_t ref = readBigEndian(m_bytes.data() + at + i * m_refSize, m_refSize);
            // Callers use the references as indexes into per-object vectors, so each must name an
            // object in the table.
            if (ref >= m_count) return Kind::Broken;
            out.push_back(ref);
        }
        return Kind::Container;
    }

private:
    /// The element count of the object at `offset`: its marker's low nibble, or the integer
    /// object after it when that nibble is 0xF. `at` moves past what was read.
    bool lengthAt(std::uint64_t offset, std::uint64_t& at, std::uint64_t& length) const {
        // Example: bytes 5F 10 14 at offset 8. The nibble is 0xF, the integer marker 0x10
        // announces 1 << 0 = 1 byte, so length is 0x14 = 20 and `at` ends at 11, the first
        // character.
        const std::uint64_t body = m_bytes.size() - 32;
        length = m_bytes[offset] & 0x0F;
        at = offset + 1;
        if (length != 0x0F) return true;
        if (at >= body || (m_bytes[at] >> 4) != 0x1) return false;
        const std::uint64_t size = std::uint64_t{1} << (m_bytes[at] & 0x0F);
        // More than 8 bytes would not fit the 64-bit length.
        if (size > 8 || at + 1 + size > body) return false;
        length = readBigEndian(m_bytes.data() + at + 1, size);
        at += 1 + size;
        return true;
    }

    // Held by reference: the vector must outlive this object and stay unchanged.
    const std::vector<std::uint8_t>& m_bytes;
    std::uint64_t m_offsetSize = 0, m_refSize = 0, m_count = 0, m_top = 0, m_table = 0;
    bool m_valid = false;
};

}  // namespace

// Counts open container tags: with limit 2, the third start tag in "<array><dict><array>" makes
// depth 3 and gives false. Text after a comment, CDATA section or tag that never ends is not
// counted.
bool xmlPlistNestsWithin(const std::vector<std::uint8_t>& bytes, int limit) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int depth = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        // Tags inside comments and CDATA sections are mere text and must not move the counter.
        if (startsWith(text, at, "<!--")) {
            at = text.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        if (startsWith(text, at, "<![CDATA[")) {
            at = text.find("]]>", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        at = end;
        const bool closing = !tag.empty() && tag[0] == '/';
        const std::string_view name = closing ? tag.substr(1) : tag;
        const bool container = name.starts_with("array") || name.starts_with("dict");
        // A self-closing container has no end tag to take the count down again, so it must not
        // raise it.
        if (!container || (!closing && tag.ends_with("/"))) continue;
        if (closing) {
            // A stray end tag stops at 0; a negative count would let that many extra levels
            // through later.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (++depth > limit) {
            return false;
        }
    }
    return true;
}

bool plistStringsHoldNoZero(const std::vector<std::uint8_t>& bytes, bool binary) {
    if (!binary) {
        // Raw, or as a character reference such as "&#0;" or "&#x00;".
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (text.find('\0') != std::string_view::npos) return false;
        for (std::size_t at = text.find("&#"); at != std::string_view::npos;
             at = text.find("&#", at + 2)) {
            std::size_t i = at + 2;
            if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) ++i;
            const std::size_t digits = i;
            while (i < text.size() && text[i] == '0') ++i;
            // "&#x00;" has zeros right up to the semicolon and is refused; "&#10;" and "&#05;"
            // name other characters and pass.
            if (i > digits && i < text.size() && text[i] == ';') return false;
        }
        return true;
    }
    const BinaryObjects objects(bytes);
    if (!objects.valid()) return true;
    // Goes by the table rather than the graph, so keys are covered as well as values, and so are
    // strings that nothing refers to.
    for (std::uint64_t object = 0; object < objects.count(); ++object) {
        if (objects.zeroInString(object)) return false;
    }
    return true;
}

bool binaryPlistNestsWithin(const std::vector<std::uint8_t>& bytes, int limit) {
    const BinaryObjects objects(bytes);
    if (!objects.valid()) return true;  // not readable anyway; the parser says so
    // Heights (a container is one more than its highest child) by a depth-first walk with an
    // explicit stack no deeper than the limit; each object is expanded once, so a graph that
    // shares objects costs no more than its size. Reaching an open object again is a cycle.
    enum class State : std::uint8_t { Unseen, Open, Done };
    // valid() bounds the count by the file's size, so a forged count cannot make these vectors
    // huge.
    std::vector<State> state(objects.count(), State::Unseen);
    std::vector<int> height(objects.count(), 0);
    struct Frame {
        std::uint64_t object;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
        int highestChild = 0;
    };
    std::vector<Frame> stack;
    // Opens `object`: a container goes on the stack, a scalar is done at once.
    auto enter = [&](std::uint64_t object) {
        Frame frame{object, {}};
        switch (objects.children(object, frame.children)) {
            case BinaryObjects::Kind::Broken:
                return false;
            case BinaryObjects::Kind::Scalar:
                state[object] = State::Done;
                return true;
            case BinaryObjects::Kind::Container:
                break;
        }
        // The stack holds the open ancestors, so its size is the number of levels above this
        // object.
        if (int(stack.size()) >= limit) return false;
        state[object] = State::Open;
        stack.push_back(std::move(frame));
        return true;
    };
    if (!enter(objects.top())) return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        // All children are done, so the height is final and can be passed to the parent, now on
        // top.
        if (frame.next == frame.children.size()) {
            const int h = frame.highestChild + 1;
            height[frame.object] = h;
            state[frame.object] = State::Done;
            stack.pop_back();
            if (!stack.empty()) stack.back().highestChild = std::max(stack.back().highestChild, h);
            continue;
        }
        const std::uint64_t child = frame.children[frame.next++];
        // An open child is an ancestor of this object or the object itself.
        if (state[child] == State::Open) return false;
        if (state[child] == State::Unseen) {
            if (!enter(child)) return false;
            // A container was pushed and reports its height when popped. The push may have moved
            // the frames, so `frame` must not be used after enter().
            if (state[child] == State::Open) continue;
        }
        stack.back().highestChild = std::max(stack.back().highestChild, height[child]);
    }
    // The stack limit alone misses shared objects, which are not entered twice. With limit 3, let
    // the root hold X and Y, X hold an empty array, and Y hold X: the stack never exceeds 3, but
    // the heights are X 2, Y 3 and root 4, so the list is refused.
    return height[objects.top()] <= limit;
}

}  // namespace engine
