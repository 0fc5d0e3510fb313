// One formatted message costs one allocation: the sizing of its string.
//
// This file replaces the global operator new of the test binary with one
// that counts, so that a test can see every allocation a print makes.
#include <boost/print/core.hpp>
#include <boost/print/printf.hpp>
#include <boost/print/string_list.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// A running total that is never reset, so tests compare two readings of it. It is atomic because
// operator new can be called from more than one thread, and constant initialization makes it
// usable by allocations made before main.
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The replaced operator new takes its memory from malloc, so both forms of delete must be replaced
// with it and hand the memory to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace bp = boost::print;

// Counts the allocations that one call makes.
template <class F>
long allocationsOf(F&& call)
{
    // The difference also holds whatever other threads allocate meanwhile, so the measured calls
    // must run while nothing else does.
    const long before = allocations.load();
    call();
    return allocations.load() - before;
}

const char* const enumName = "GL_TEXTURE_2D";
const char* const uniform = "uDiffuseTexture";

TEST(Allocation, OneCallLineIsOneAllocation)
{
    int x = 0;
    const void* pointer = &x;
    std::string line;
    const long count = allocationsOf([&] {
        // The returned temporary is moved into the empty line, which takes over its buffer, so the
        // assignment adds nothing to the count.
        line = bp::print_string("glExampleCall(", enumName, ", ", 1, ", ", -2, ", ", 300u, ", ",
                                0.25f, ", ", bp::quote(uniform, '"'), ", ", pointer, ")");
    });
    // A text short enough to live inside the string object would need no allocation at all, and
    // the count of one would then prove nothing about the sizing.
    EXPECT_GT(line.size(), 15u);   // beyond the small-string buffer
    EXPECT_EQ(count, 1);
}

TEST(Allocation, ThirtyOneArgumentsAreStillOneAllocation)
{
    std::string line;
    const long count = allocationsOf([&] {
        line = bp::print_string("(", 1, ", ", 2, ", ", 3, ", ", 4, ", ", 5, ", ", 6, ", ", 7, ", ",
                                8, ", ", 9, ", ", 10, ", ", 11, ", ", 12, ", ", 13, ", ", 14, ", ",
                                15, ")");
    });
    EXPECT_EQ(line, "(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15)");
    EXPECT_EQ(count, 1);
}

TEST(Allocation, WrappersAllocateNothingOfTheirOwn)
{
    const float values[] = {0.5f, 1, 2, 3, 4, 5, 6, 7};
    const unsigned char data[32] = {};
    std::string line;
    const long count = allocationsOf([&] {
        // The arguments are evaluated before the assignment, so line is still empty here and hex
        // gets 0.
        line = bp::print_string(bp::array(values, 8), bp::raw(data, 32), bp::pad(40),
                                bp::hex(line.size(), false), bp::octal(values[0] > 0 ? 1u : 0u));
    });
    EXPECT_EQ(count, 1);
}

TEST(Allocation, PrintIntoALargeEnoughStringAllocatesNothing)
{
    std::string line;
    // The reservation happens outside the measured call. The text has 26 characters and fits in
    // the 256, so print has to keep the existing capacity for the count to stay 0.
    line.reserve(256);
    const long count = allocationsOf([&] { bp::print(line, "glClear(", enumName, ", ", 42, ")"); });
    EXPECT_EQ(line, "glClear(GL_TEXTURE_2D, 42)");
    EXPECT_EQ(count, 0);
}

TEST(Allocation, PrintfIsOneAllocation)
{
    std::string line;
    const long count = allocationsOf(
        [&] { bp::printf(line, "%s: %d, %g, %p, %#x", enumName, 7, 0.5, &line, 255u); });
    EXPECT_GT(line.size(), 15u);
    EXPECT_EQ(count, 1);
}

TEST(Allocation, JoinIsOneAllocation)
{
    bp::string_list<std::string> list;
    // The split allocates its pieces before the measurement starts. The join then makes 25 + 2 +
    // 19 + 2 + 14 = 62 characters with a single allocation, so the result is not grown piece by
    // piece.
    list.split("GL_OES_element_index_uint GL_OES_texture_npot GL_OES_depth24", ' ');
    std::string joined;
    const long count = allocationsOf([&] { joined = list.join(", "); });
    EXPECT_EQ(joined, "GL_OES_element_index_uint, GL_OES_texture_npot, GL_OES_depth24");
    EXPECT_EQ(count, 1);
}

} // namespace
