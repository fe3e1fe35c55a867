/*
 * Checks that a device id is made on the first load, kept in its file for later loads, replaced
 * when the file holds something malformed, and absent from the log.
 */
#include "engine/storage/DeviceId.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DeviceId;

TEST(DeviceId, MadeOnceKeptAndNeverLogged) {
    TempDir dir;
    engine::ConfinedFiles files(dir.Path());
    engine::Log::SetEchoToStderr(false);
    std::string log;
    // The log text is gathered from before the first load, so the searches at the end cover the
    // creation of both ids.
    engine::Log::Subscribe([&](engine::LogLevel, std::string_view text) { log += text; });

    const std::string id = DeviceId::LoadOrCreate(files);
    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(DeviceId::LoadOrCreate(files), id);
    // A newly generated id differs, so the equal result above comes from the stored file and not
    // from a fixed value.
    EXPECT_NE(DeviceId::Generate(), id);

    ASSERT_TRUE(files.WriteText(DeviceId::kFileName, "not-an-id"));
    const std::string replaced = DeviceId::LoadOrCreate(files);
    EXPECT_TRUE(DeviceId::IsWellFormed(replaced));
    EXPECT_NE(replaced, id);
    EXPECT_EQ(DeviceId::LoadOrCreate(files), replaced);

    EXPECT_EQ(log.find(id), std::string::npos);
    EXPECT_EQ(log.find(replaced), std::string::npos);
    engine::Log::Reset();
}

} // namespace
