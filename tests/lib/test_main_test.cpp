#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

// Failures under the collector are reported one by one and the binary ends normally, however
// much is collected between them.
TEST(TestMain, EveryFailureIsReportedUnderTheCollector) {
  std::FILE* pipe = popen(FAILING_TESTS_PROBE " 2>&1", "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  for (const char* failure : {"failure 0", "failure 1", "failure 2", "failure 3"})
    EXPECT_NE(out.find(failure), std::string::npos) << failure << " missing from:\n" << out;
  EXPECT_NE(out.find("2 FAILED TESTS"), std::string::npos) << out;
}
