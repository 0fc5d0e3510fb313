// boost::print::string_list: an ordered list of text pieces, joined once.
//
// Pieces are appended at the back (copied C strings, formatted values, parts
// split off a text, strings moved in by swapping) and joined into one string
// whose length is computed first, so the join allocates exactly once. The
// list never holds an empty piece: every way of appending drops one.
#ifndef BOOST_PRINT_STRING_LIST_HPP
#define BOOST_PRINT_STRING_LIST_HPP

#include <cassert>
#include <deque>
#include <exception>

#include "core.hpp"

namespace boost {
namespace print {
namespace detail {

// The pieces of a container in its order, the separator between neighbours,
// built in one string reserved at its exact length.
template <class Container, class S>
inline S join(const Container& pieces, const S& separator)
{
    std::size_t size = 0;
    for (const S& piece : pieces)
        size += piece.size() + separator.size();
    if (size != 0)
        size -= separator.size();
    S tmp;
    if (size == 0)
        return tmp;
    tmp.reserve(size);
    const std::size_t capacity = tmp.capacity();
    bool first = true;
    for (const S& piece : pieces) {
        if (!first)
            tmp.append(separator);
        first = false;
        tmp.append(piece);
    }
    // The size was computed exactly, so the string neither grew nor moved.
    assert(tmp.length() == size);
    assert(tmp.capacity() == capacity);
    (void)capacity;  // the check above is gone in release builds
    return tmp;
}

} // namespace detail

template <class S>
class string_list {
public:
    using container_type = std::deque<S>;
    using const_iterator = typename container_type::const_iterator;

    // Builds one piece in `text` and moves it into the list when it goes,
    // unless it is empty. It appends nothing while an exception unwinds.
    struct PushBack {
        S text;
        container_type& pieces;
        int unwinding = std::uncaught_exceptions();

        explicit PushBack(string_list& list) : pieces(list.container) {}
        PushBack(const PushBack&) = delete;
        PushBack& operator=(const PushBack&) = delete;
        ~PushBack() noexcept(false)
        {
            if (text.empty() || std::uncaught_exceptions() > unwinding)
                return;
            pieces.emplace_back();
            pieces.back().swap(text);
        }
    };

    string_list() = default;

    // Appends a copy of s; a null or empty s appends nothing.
    void push_back(const char* s)
    {
        if (!s || !*s)
            return;
        PushBack piece(*this);
        piece.text.assign(s);
    }

    // Moves the text of s into the list without copying its characters;
    // s is left empty.
    void push_back_swap(S& s)
    {
        if (s.empty())
            return;
        container.emplace_back();
        container.back().swap(s);
    }

    // Appends the printed text of one value (any kind print takes).
    template <class T>
    string_list& operator<<(const T& value)
    {
        PushBack piece(*this);
        boost::print::print(piece.text, value);
        return *this;
    }

    template <class T>
    string_list& operator+=(const T& value)
    {
        return *this << value;
    }

    std::size_t size() const { return container.size(); }
    const_iterator begin() const { return container.begin(); }
    const_iterator end() const { return container.end(); }

    // Appends every maximal run of characters other than c; runs of c
    // produce nothing. The C-string form ends at the text's NUL.
    void split(const char* text, char c)
    {
        if (!text)
            return;
        const char* p = text;
        for (;;) {
            while (*p && *p == c)
                ++p;
            if (!*p)
                return;
            const char* start = p;
            while (*p && *p != c)
                ++p;
            PushBack piece(*this);
            piece.text.assign(start, static_cast<std::size_t>(p - start));
        }
    }

    // The string form works on the whole length: a NUL inside is an ordinary
    // character unless it is the separator.
    void split(const S& text, char c)
    {
        typename S::size_type start = text.find_first_not_of(c);
        while (start != S::npos) {
            const typename S::size_type stop = text.find(c, start);
            PushBack piece(*this);
            piece.text.assign(text, start, stop == S::npos ? S::npos : stop - start);
            if (stop == S::npos)
                return;
            start = text.find_first_not_of(c, stop);
        }
    }

    // A null separator joins with nothing between the pieces.
    S join(const char* separator) const
    {
        return detail::join(container, separator ? S(separator) : S());
    }

    S str() const { return join(nullptr); }
    operator S() const { return str(); }

protected:
    container_type container;
};

} // namespace print
} // namespace boost

#endif
