/*
 * Checks the flush bookkeeping of the in-memory preferences store, which counts flushes and the
 * writes made since the last successful one. The later test wraps the same store in nested
 * batches, where a flush request is held back until the outermost batch is destroyed, and reads
 * the counters to see when it really ran.
 */
#include "platform/storage/MemoryPreferences.h"

#include <gtest/gtest.h>

#include "platform/core/Context.h"

using namespace Vorn::Platform;

namespace {

// Tests of the game lean on these counters to see that a setter flushed.
TEST(MemoryPreferences, CountsFlushesAndWritesSinceTheLastOne) {
    MemoryPreferences store;
    EXPECT_EQ(store.flushCount(), 0);
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteKey("a");
    // Calls are counted, not keys: two sets and one delete make 3, although "a" was both set and
    // removed.
    EXPECT_EQ(store.unflushedWrites(), 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.unflushedWrites(), 0);
}

TEST(MemoryPreferences, FailingFlushIsCountedLoggedAndKeepsValues) {
    Context context;
    auto log = std::make_shared<CaptureLogSink>();
    context.log.AddSink(log);
    // Installed before the store is used, so that the failed flush logs into the capturing sink.
    ContextScope scope(context);

    MemoryPreferences store;
    store.failFlushes(true);
    store.SetFloat("v", 0.5f);
    EXPECT_FALSE(store.Flush());
    // A failed attempt still counts as a flush, but the write stays pending for the next one.
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.unflushedWrites(), 1);
    EXPECT_EQ(store.GetFloat("v"), 0.5f);
    EXPECT_EQ(log->lines.size(), 1u);

    store.failFlushes(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.unflushedWrites(), 0);
}

}  // namespace

namespace {

TEST(PreferencesBatch, FlushesInsideNestedBatchesBecomeOneAtTheOutermostEnd) {
    Vorn::Platform::MemoryPreferences store;
    {
        Vorn::Platform::Preferences::Batch outer(store);
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Flush());
        {
            Vorn::Platform::Preferences::Batch inner(store);
            store.SetInt("b", 2);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(store.flushCount(), 0) << "the inner end is not the outermost";
        EXPECT_EQ(store.GetInt("b"), 2) << "writes read back at once inside a batch";
    }
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_EQ(store.unflushedWrites(), 0);

    { Vorn::Platform::Preferences::Batch nothingFlushed(store); }
    EXPECT_EQ(store.flushCount(), 1) << "a batch with no flush asked makes none";
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.flushCount(), 2) << "outside a batch a flush is a flush";
}

}  // namespace
