// A started book system with one session, in a fresh machine root, and the
// DOS paths of the compiled test books.
#pragma once

#include "book_engine.h"

#include <machine_fixture.h>
#include <win/dos.h>

#include <string>

class EngineTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        w16test::MachineTest::SetUp();
        ASSERT_EQ(BkInitBookSystem(1000, 850, "", 0, 0, &m_library), BKRC_OK);
        ASSERT_EQ(BkCreateSession(m_library, 850, nullptr, &m_session), BKRC_OK);
    }
    void TearDown() override {
        BkDestroySession(m_session);
        BkTermBookSystem(m_library);
        w16test::MachineTest::TearDown();
    }
    static std::string book_path(const char* name) {
        return dos::dos_from_host(std::string(ENGINE_TEST_BOOKS) + "/" + name);
    }
    BKBOOK open_book(const char* name) {
        BKBOOK book = 0;
        EXPECT_EQ(BkOpenBook(m_session, book_path(name).c_str(), &book), BKRC_OK) << name;
        return book;
    }

    LBRSESSION m_library { 0 };
    BKSESSION m_session { 0 };
};
