// The background jobs' order, without SDL: urgent jobs before early ones, an
// early one hurried joins the urgent ones behind those already there, and
// where there are no threads the jobs run when the finished ones are taken,
// in that order, at least one each time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/compat/jobs.h"

namespace taxi_test {
namespace {

using engine::JobUrgency;

struct Step {
  char what;  // 'n' a job asked for now, 'l' one for later, 'h' hurry the job of that tag
  int tag;
};

TEST(JobQueue, UrgentJobsGoFirstAndAHurriedOneJoinsThemBehindTheOthers) {
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> order;
  } cases[] = {
      {"later ones wait for every urgent one", {{'l', 1}, {'n', 2}, {'l', 3}, {'n', 4}}, {2, 4, 1, 3}},
      {"each kind in the order asked", {{'n', 1}, {'n', 2}, {'l', 3}, {'l', 4}}, {1, 2, 3, 4}},
      {"a hurried early job runs behind the urgent ones before it", {{'n', 1}, {'l', 2}, {'l', 3}, {'h', 3}, {'n', 4}},
       {1, 3, 4, 2}},
      {"hurrying an urgent job changes nothing", {{'n', 1}, {'n', 2}, {'h', 1}}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::JobQueue queue;
    std::vector<int> ran;
    std::vector<std::uint64_t> tickets(8);
    for (const Step& s : c.steps) {
      if (s.what == 'h') {
        queue.hurry(tickets[static_cast<std::size_t>(s.tag)]);
        continue;
      }
      tickets[static_cast<std::size_t>(s.tag)] =
          queue.push([&ran, tag = s.tag] { ran.push_back(tag); }, s.what == 'n' ? JobUrgency::Now : JobUrgency::Later);
    }
    while (auto job = queue.take_next()) job->work();
    EXPECT_EQ(ran, c.order);
    EXPECT_TRUE(queue.empty());
  }
}

TEST(FrameJobs, WithoutThreadsTheJobsRunWhenTakenUrgentFirstAtLeastOneATime) {
  // No time to spare: exactly one job each time the finished ones are taken.
  engine::FrameJobs jobs(std::chrono::microseconds(0));
  std::vector<int> ran;
  const auto early = jobs.submit([&] { ran.push_back(1); }, JobUrgency::Later);
  const auto urgent = jobs.submit([&] { ran.push_back(2); }, JobUrgency::Now);
  EXPECT_TRUE(ran.empty()) << "nothing runs as it is asked for";
  EXPECT_EQ(jobs.take_finished(), std::vector<std::uint64_t>{urgent});
  EXPECT_EQ(jobs.take_finished(), std::vector<std::uint64_t>{early});
  EXPECT_EQ(jobs.take_finished(), std::vector<std::uint64_t>{});

  // Waiting runs them all; their tickets wait to be taken.
  const auto a = jobs.submit([&] { ran.push_back(3); }, JobUrgency::Later);
  const auto b = jobs.submit([&] { ran.push_back(4); }, JobUrgency::Now);
  jobs.wait_all();
  EXPECT_EQ(ran, (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(jobs.take_finished(), (std::vector<std::uint64_t>{b, a}));
}

TEST(ThreadJobs, OneWorkerRunsTheQueueUrgentFirst) {
  engine::ThreadJobs jobs(1);
  std::vector<int> ran;  // written by the one worker, read after wait_all
  std::mutex hold;
  std::unique_lock blocked(hold);
  // The worker waits on the first job while the rest queue up behind it.
  jobs.submit([&] { std::lock_guard wait(hold); ran.push_back(0); }, JobUrgency::Now);
  jobs.submit([&] { ran.push_back(1); }, JobUrgency::Later);
  const auto hurried = jobs.submit([&] { ran.push_back(2); }, JobUrgency::Later);
  jobs.submit([&] { ran.push_back(3); }, JobUrgency::Now);
  jobs.hurry(hurried);
  blocked.unlock();
  jobs.wait_all();
  EXPECT_EQ(ran, (std::vector<int>{0, 3, 2, 1}));
  EXPECT_EQ(jobs.take_finished().size(), 4u);
}

}  // namespace
}  // namespace taxi_test
