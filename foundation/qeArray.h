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
    qeArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}

    qeArray(const qeArray& src) : qeArray() { *this = src; }

    ~qeArray()
    {
        if (m_pData)
        {
            DestructElements(m_pData, m_nSize);
            Release(m_pData);
        }
    }

    int GetSize() const { return m_nSize; }

    // Read-only views for tests and diagnostics.
    int GetCapacity() const { return m_nMaxSize; }
    int GetGrowBy() const { return m_nGrowBy; }

    void SetSize(int newSize, int growBy = -1)
    {
        if (growBy != -1)
            m_nGrowBy = growBy;

        if (newSize == 0)
        {
            if (m_pData)
            {
                DestructElements(m_pData, m_nSize);
                Release(m_pData);
                m_pData = nullptr;
            }
            m_nSize = m_nMaxSize = 0;
            return;
        }

        if (!m_pData)
        {
            m_pData = Allocate(newSize);
            ConstructElements(m_pData, newSize);
            m_nSize = m_nMaxSize = newSize;
            return;
        }

        if (newSize <= m_nMaxSize)
        {
            if (newSize > m_nSize)
                ConstructElements(m_pData + m_nSize, newSize - m_nSize);
            else if (newSize < m_nSize)
                DestructElements(m_pData + newSize, m_nSize - newSize);
            m_nSize = newSize;
            return;
        }

        int step = m_nGrowBy;
        if (step == 0)
        {
            step = m_nSize / 8;
            step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
        }
        const int newMax = newSize < m_nMaxSize + step ? m_nMaxSize + step : newSize;

        TYPE* newData = Allocate(newMax);
        std::memcpy(static_cast<void*>(newData), static_cast<const void*>(m_pData), m_nSize * sizeof(TYPE));
        ConstructElements(newData + m_nSize, newSize - m_nSize);
        Release(m_pData);
        m_pData = newData;
        m_nSize = newSize;
        m_nMaxSize = newMax;
    }

    void RemoveAll() { SetSize(0, -1); }

    TYPE& ElementAt(int index) { return m_pData[index]; }
    const TYPE& ElementAt(int index) const { return m_pData[index]; }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return ElementAt(index); }
    TYPE GetAt(int index) const { return m_pData[index]; }

    void SetAtGrow(int index, ARG_TYPE element)
    {
        if (index >= m_nSize)
            SetSize(index + 1, -1);
        m_pData[index] = element;
    }

    int Add(ARG_TYPE element)
    {
        const int index = m_nSize;
        SetAtGrow(index, element);
        return index;
    }

    void RemoveAt(int index, int count = 1)
    {
        DestructElements(m_pData + index, count);
        const int following = m_nSize - index - count;
        if (following > 0)
            std::memmove(static_cast<void*>(m_pData + index), static_cast<const void*>(m_pData + index + count),
                         following * sizeof(TYPE));
        m_nSize -= count;
    }

    void Copy(const qeArray& src)
    {
        if (&src == this)
            return;
        SetSize(src.m_nSize, -1);
        CopyElements(m_pData, src.m_pData, src.m_nSize);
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
        unsigned char* a = reinterpret_cast<unsigned char*>(m_pData + i);
        unsigned char* b = reinterpret_cast<unsigned char*>(m_pData + j);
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

    TYPE* m_pData;
    int m_nSize;
    int m_nMaxSize;
    int m_nGrowBy;
};
}
