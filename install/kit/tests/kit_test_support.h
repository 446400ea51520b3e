// Test support: a fresh machine per test and a handler that records every
// text event of the kit's dispatcher.
#pragma once

#include "machine_fixture.h"

#include "kit/kit_base.h"

#include <string>
#include <vector>

struct CapturedEvent {
    ecat_t category;
    WORD component;
    std::string text;
};

class KitTest : public w16test::MachineTest {
protected:
    // Every category below ECAT_NUM is routed to this fixture, so a test sees the events in the
    // order they were sent, whatever their category.
    void SetUp() override {
        MachineTest::SetUp();
        for (WORD c = 0; c < ECAT_NUM; ++c)
            KitBase::SetHandler(static_cast<ecat_t>(c), this, &KitTest::Capture);
    }
    // The handlers hold a pointer to this fixture, so they are handed back before it is destroyed;
    // a later event would otherwise reach a dead object.
    void TearDown() override {
        for (WORD c = 0; c < ECAT_NUM; ++c)
            KitBase::SetHandler(static_cast<ecat_t>(c), &KitBase::Events(), DEFAULTEVENTHANDLER);
        KitBase::Enable(ECAT_DEBUG, ESTATE_DISABLE);
        for (WORD c = 0; c <= KBMAXDEBUGITEMS; ++c)
            KitBase::EnableComponentTrace(c, ESTATE_DISABLE);
        MachineTest::TearDown();
    }

    std::vector<CapturedEvent> events;

private:
    static WORD Capture(void* owner, ecat_t category, WORD component, emedia_t media, WORD, const void* data,
                        DWORD) {
        auto* self = static_cast<KitTest*>(owner);
        // Text is copied into the record; other media, or null data, are recorded as "<control>".
        self->events.push_back(
            { category, component, media == EMEDIA_TEXT && data ? static_cast<const char*>(data) : "<control>" });
        return 7;
    }
};
