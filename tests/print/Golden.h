// Golden tables: what a print produced and the exact text it must be.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Golden {
    const char* what;
    std::string actual;
    std::string expected;
};

inline void expectGolden(const std::vector<Golden>& table)
{
    for (const Golden& row : table)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

// Expected texts that hold NUL bytes.
template <std::size_t N>
std::string bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}
