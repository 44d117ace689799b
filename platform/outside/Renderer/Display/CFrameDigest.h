#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A fingerprint of what a frame draws, built from every value the drawers
// would hand to OpenGL: two frames with the same fingerprint look the same,
// so the second need not be drawn again (FNV-1a over the values' bytes).
class CFrameDigest
{
public:
    CFrameDigest() : m_value(OFFSET) {}

    void Add(const void* bytes, size_t size)
    {
        const unsigned char* data = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ data[i]) * PRIME;
    }
    template <class VALUE>
    void Add(const VALUE& value)
    {
        static_assert(std::is_trivially_copyable_v<VALUE>);
        Add(&value, sizeof(value));
    }

    std::uint64_t Value() const { return m_value; }

private:
    static constexpr std::uint64_t OFFSET = 14695981039346656037ull;
    static constexpr std::uint64_t PRIME = 1099511628211ull;

    std::uint64_t m_value;
};
