// Items done in worker processes: every answer back in the items' order whatever order the
// workers finish in, and a worker that dies costs its item alone.
#include "app/worker_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using deflect::app::runInWorkers;
using deflect::app::WorkerTasks;

// One call of the done callback, in the order received; the tests compare the position in the
// vector with the item.
struct Answer {
    size_t item;
    std::string text;  // "-" for a lost item
};

// Runs `count` items in `workers` processes, item i answering "i:<pid>" unless `dies(i)`.
std::vector<Answer> runItems(size_t count, int workers, std::function<bool(size_t)> dies,
                             std::function<int(size_t)> sleepMs) {
    std::vector<Answer> answers;
    WorkerTasks tasks;
    tasks.count = count;
    tasks.workers = workers;
    // Runs in a worker process, so changes it made to captured variables would not reach the test;
    // only the returned string comes back. The done callback runs in the calling process and can
    // fill the vector.
    tasks.work = [&](size_t i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs(i)));
        // Ends the worker at once, without running exit handlers or flushing buffers inherited
        // from the test process.
        if (dies(i)) _exit(7);
        return std::to_string(i) + ":" + std::to_string(getpid());
    };
    tasks.done = [&](size_t i, const std::string* answer) {
        // A null answer marks a lost item; "-" cannot be mistaken for a real answer, which
        // contains a colon.
        answers.push_back({i, answer ? *answer : "-"});
    };
    EXPECT_TRUE(runInWorkers(tasks));
    return answers;
}

TEST(WorkerPool, AnswersComeInTheItemsOrderFromSeveralProcesses) {
    // The first items take longest, so the later ones are answered first.
    const size_t count = 24;
    // Item 0 sleeps 48 ms and item 23 only 2 ms. Among the first four, item 3 is ready after 42
    // ms, before item 0, so its answer has to be held back.
    const std::vector<Answer> answers = runItems(
        count, 4, [](size_t) { return false; }, [&](size_t i) { return int(count - i) * 2; });
    ASSERT_EQ(answers.size(), count);
    std::vector<std::string> pids;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(answers[i].item, i);
        const std::string& text = answers[i].text;
        ASSERT_EQ(text.substr(0, text.find(':')), std::to_string(i));
        const std::string pid = text.substr(text.find(':') + 1);
        EXPECT_NE(pid, std::to_string(getpid())) << "done in this process";
        if (std::find(pids.begin(), pids.end(), pid) == pids.end()) pids.push_back(pid);
    }
    // The upper bound is the number of workers, but the lower is only two, since scheduling may
    // leave some worker without an item.
    EXPECT_GT(pids.size(), 1u);
    EXPECT_LE(pids.size(), 4u);
}

TEST(WorkerPool, AWorkerThatDiesLosesItsItemAloneAndAnotherTakesOver) {
    const struct {
        const char* what;
        size_t count;
        int workers;
        // With a single worker, the deaths at 0 and 3 each need a replacement before items 1 and 4
        // can be done. In the last two cases the final item dies too, so its loss must be reported
        // although no item follows.
        std::vector<size_t> dying;
    } cases[] = {
        {"one of three workers", 12, 3, {5}},
        {"the only worker, twice", 6, 1, {0, 3}},
        {"the last item", 8, 2, {7}},
        {"every item", 4, 2, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        const auto dies = [&](size_t i) {
            return std::find(c.dying.begin(), c.dying.end(), i) != c.dying.end();
        };
        const std::vector<Answer> answers =
            runItems(c.count, c.workers, dies, [](size_t) { return 1; });
        ASSERT_EQ(answers.size(), c.count) << c.what;
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(answers[i].item, i) << c.what;
            if (dies(i))
                EXPECT_EQ(answers[i].text, "-") << c.what << ", item " << i;
            else
                EXPECT_EQ(answers[i].text.substr(0, answers[i].text.find(':')), std::to_string(i))
                    << c.what;
        }
    }
}

// Surplus workers must not add or repeat answers, and an empty batch counts as success: runItems
// expects true even though no callback is made.
TEST(WorkerPool, MoreWorkersThanItemsAndNoItemsAtAll) {
    EXPECT_EQ(runItems(
                  2, 16, [](size_t) { return false; }, [](size_t) { return 0; })
                  .size(),
              2u);
    EXPECT_TRUE(runItems(
                    0, 4, [](size_t) { return false; }, [](size_t) { return 0; })
                    .empty());
}

}  // namespace
