#pragma once
// Table rows carry a sentence-like name; GoogleTest shows it after the table's name.

#include <gtest/gtest.h>

#include <string>

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
