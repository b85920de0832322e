// What the host heard of one user gesture: each parameter it changed is one
// edit, a single begin before all its reports and a single end after them,
// and nothing else was begun, ended or reported.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "TestHost.h"

namespace gestureedits {

inline void ExpectOneEditEach(const TestHost& host, std::initializer_list<int32_t> params) {
  const std::vector<HostCallRecord>& calls = host.calls();
  for (const HostCallRecord& call : calls) {
    const bool edit = call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit ||
                      call.opcode == audioMasterAutomate;
    if (edit) EXPECT_NE(std::find(params.begin(), params.end(), call.index), params.end())
        << "opcode " << call.opcode << " of parameter " << call.index;
  }
  for (const int32_t param : params) {
    SCOPED_TRACE(testing::Message() << "parameter " << param);
    std::vector<size_t> begins, ends, reports;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].index != param) continue;
      if (calls[i].opcode == audioMasterBeginEdit) begins.push_back(i);
      if (calls[i].opcode == audioMasterEndEdit) ends.push_back(i);
      if (calls[i].opcode == audioMasterAutomate) reports.push_back(i);
    }
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_FALSE(reports.empty());
    EXPECT_LT(begins[0], reports.front());
    EXPECT_GT(ends[0], reports.back());
  }
}

}  // namespace gestureedits
