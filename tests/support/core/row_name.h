#pragma once
// Table rows carry a sentence-like name (or are a name themselves); GoogleTest shows it after the
// table's name. Characters a test name may not hold become '_', so a row may be named in plain words.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test_support {

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        std::string name;
        if constexpr (requires { row.param.name; })
            name = row.param.name;
        else
            name = row.param;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace test_support
