#pragma once

#include <cstring>
#include <new>

namespace QuorrelGames
{
// Element functions: how the containers create, destroy and assign runs of
// elements. The string class supplies its own forms.
template <class TYPE>
inline void ConstructElements(TYPE* elements, int count)
{
    std::memset(static_cast<void*>(elements), 0, count * sizeof(TYPE));
    for (int i = 0; i < count; ++i)
        ::new (static_cast<void*>(elements + i)) TYPE;
}

template <class TYPE>
inline void DestructElements(TYPE* elements, int count)
{
    for (int i = 0; i < count; ++i)
        elements[i].~TYPE();
}

template <class TYPE>
inline void CopyElements(TYPE* destination, const TYPE* source, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = source[i];
}

// The growable array. Elements are stored by value in one buffer and are moved
// by copying their bytes, so every element type must be bitwise relocatable:
// an element keeps what it owns (and is known by its old address) across a
// move. Indices and counts are never checked; callers keep them in range.
template <class TYPE, class ARG_TYPE>
class qeArray final
{
public:
    qeArray() : m_data(nullptr), m_size(0), m_maxSize(0), m_growBy(0) {}

    qeArray(const qeArray& src) : qeArray() { *this = src; }

    ~qeArray()
    {
        if (m_data)
        {
            DestructElements(m_data, m_size);
            Release(m_data);
        }
    }

    int GetSize() const { return m_size; }

    // Read-only views for tests and diagnostics.
    int GetCapacity() const { return m_maxSize; }
    int GetGrowBy() const { return m_growBy; }

    void SetSize(int newSize, int growBy = -1)
    {
        if (growBy != -1)
            m_growBy = growBy;

        if (newSize == 0)
        {
            if (m_data)
            {
                DestructElements(m_data, m_size);
                Release(m_data);
                m_data = nullptr;
            }
            m_size = m_maxSize = 0;
            return;
        }

        if (!m_data)
        {
            m_data = Allocate(newSize);
            ConstructElements(m_data, newSize);
            m_size = m_maxSize = newSize;
            return;
        }

        if (newSize <= m_maxSize)
        {
            if (newSize > m_size)
                ConstructElements(m_data + m_size, newSize - m_size);
            else if (newSize < m_size)
                DestructElements(m_data + newSize, m_size - newSize);
            m_size = newSize;
            return;
        }

        int step = m_growBy;
        if (step == 0)
        {
            step = m_size / 8;
            step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
        }
        const int newMax = newSize < m_maxSize + step ? m_maxSize + step : newSize;

        TYPE* newData = Allocate(newMax);
        std::memcpy(static_cast<void*>(newData), static_cast<const void*>(m_data), m_size * sizeof(TYPE));
        ConstructElements(newData + m_size, newSize - m_size);
        Release(m_data);
        m_data = newData;
        m_size = newSize;
        m_maxSize = newMax;
    }

    void RemoveAll() { SetSize(0, -1); }

    TYPE& ElementAt(int index) { return m_data[index]; }
    const TYPE& ElementAt(int index) const { return m_data[index]; }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return ElementAt(index); }
    TYPE GetAt(int index) const { return m_data[index]; }

    void SetAtGrow(int index, ARG_TYPE element)
    {
        if (index >= m_size)
            SetSize(index + 1, -1);
        m_data[index] = element;
    }

    int Add(ARG_TYPE element)
    {
        const int index = m_size;
        SetAtGrow(index, element);
        return index;
    }

    void RemoveAt(int index, int count = 1)
    {
        DestructElements(m_data + index, count);
        const int following = m_size - index - count;
        if (following > 0)
            std::memmove(static_cast<void*>(m_data + index), static_cast<const void*>(m_data + index + count),
                         following * sizeof(TYPE));
        m_size -= count;
    }

    void Copy(const qeArray& src)
    {
        if (&src == this)
            return;
        SetSize(src.m_size, -1);
        CopyElements(m_data, src.m_data, src.m_size);
    }

    qeArray& operator=(const qeArray& src)
    {
        Copy(src);
        return *this;
    }

    int CompareAt(int i, int j) { return Compare(ElementAt(i), ElementAt(j)); }

    // Elements are compared in place: copying an element may copy what it owns.
    virtual int Compare(const TYPE&, const TYPE&) { return 0; }

    // Selection sort by Compare, ascending; each pass moves the last of the
    // largest elements to the end of the range.
    virtual void Sort(int first, int last)
    {
        while (last > first)
        {
            int best = first;
            for (int i = first + 1; i <= last; ++i)
                if (CompareAt(i, best) >= 0)
                    best = i;
            Swap(best, last);
            --last;
        }
    }

    // Exchanges the bytes of two elements; no assignment runs.
    virtual void Swap(int i, int j)
    {
        if (i == j)
            return;
        unsigned char* a = reinterpret_cast<unsigned char*>(m_data + i);
        unsigned char* b = reinterpret_cast<unsigned char*>(m_data + j);
        for (size_t k = 0; k < sizeof(TYPE); ++k)
        {
            a[k] ^= b[k];
            b[k] ^= a[k];
            a[k] ^= b[k];
        }
    }

private:
    static TYPE* Allocate(int count) { return reinterpret_cast<TYPE*>(new unsigned char[count * sizeof(TYPE)]); }
    static void Release(TYPE* data) { delete[] reinterpret_cast<unsigned char*>(data); }

    TYPE* m_data;
    int m_size;
    int m_maxSize;
    int m_growBy;
};
}
