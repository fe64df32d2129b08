#pragma once

// The client's wiring for tests.
//
// reset() installs the default of every seam, the list GameApp::launch installs (ClientWiring), with
// no host bridge. EngineTestFixture calls it before and after every test, so a fake one test installs
// never reaches the next: a test installs its own fakes after the fixture's set-up and leaves them.
//
// A TestWiring object holds an inert fake for every seam; installFakes() puts them all in (nothing is
// shown, nothing is sent, no Java call is made), and the object's end puts the defaults back.

#include "RecordingSink.h"

#include <memory>

class PlatformBridge;

class TestWiring
{
public:
    TestWiring();
    ~TestWiring();
    TestWiring(const TestWiring&) = delete;
    TestWiring& operator=(const TestWiring&) = delete;

    static void reset();

    void installFakes();

    // The fake request sink installFakes() installs.
    RecordingSink sink;
    // The inert bridge installFakes() installs (every call skipped); a test may make it the host's.
    PlatformBridge& bridge();

private:
    struct Fakes;
    std::unique_ptr<Fakes> m_fakes;
};
