// Runs scripts through a real Interpreter in a fresh machine root and keeps
// every event it reports.
#pragma once

#include "interp/interpreter.h"

#include "machine_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace kavtest {

struct Event {
    ecat_t category;
    emedia_t media;
    std::string text;
};

// What one script did.
struct Outcome {
    WORD load{0};
    WORD run{0};
    LONG exit{0};
    std::string program; // the ECAT_PROGRAM texts, joined
    std::vector<Event> events;
    int notifications{0};

    // Whether any event text starts with the message id ("KAV4209").
    bool Has(const std::string& id) const;
    int Count(const std::string& id) const;
    // The texts of one category, joined.
    std::string Texts(ecat_t category) const;
    // The debug traces, joined, each object id ("[VarRec12]") without its
    // running number ("[VarRec]").
    std::string Traces() const;
};

class ScriptTest : public w16test::MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the script to C:\TEST.KVS (lines joined with CR LF), loads it
    // and, when it loaded with statements, runs it to its end.
    Outcome Run(const std::string& script);
    Outcome RunLines(const std::vector<std::string>& lines);
    // Loads (and runs) a file already on the machine.
    Outcome RunFile(const std::string& dos_name);
    LONG Variable(const char* name);
    std::string Text(const char* name);

    std::unique_ptr<Interpreter> interp;
    Outcome* m_current{nullptr};
};

// Installs the capture handlers on an interpreter.
void Capture(Interpreter& interp, Outcome& into);
// Serves posted messages until none is left.
void Pump();

} // namespace kavtest
