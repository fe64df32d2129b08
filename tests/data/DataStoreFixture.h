/*
 * Destroys both store singletons before and after each test, so that a test starts without the
 * data of an earlier one, and takes back the log sink and any text splitting a test may have set.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/XmlSaxReader.h"

// Fresh configuration stores for every test, with the log captured so a test can check what a read
// reported.
class DataStoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetStores();
        logLines().clear();
        engine::setLogSink([](engine::LogLevel, const char* line) { logLines().emplace_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::XmlSaxReader::setTextSplitting({});
        resetStores();
    }

    static void resetStores()
    {
        DataManager::destoryInstance();
        GameResManager::destoryInstance();
        // Drained after both stores are gone, so that what they left in the pool goes too.
        engine::AutoreleasePool::shared().drain();
    }

    static std::vector<std::string>& logLines()
    {
        // Static, because the sink lambda captures nothing and reaches the list by name. It
        // outlives each test, hence the clear() in SetUp.
        static std::vector<std::string> lines;
        return lines;
    }

    static DataManager& data() { return *DataManager::GetInstance(); }
    static GameResManager& res() { return *GameResManager::getInstance(); }

    static std::string fixture(const std::string& name)
    {
        return std::string(DICE_TEST_FIXTURES) + "/tables/" + name;
    }
};
