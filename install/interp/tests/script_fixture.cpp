/*
 * Runs scripts through an Interpreter and gathers what it reports into an Outcome that tests can
 * query. Capture hands each event category the same callback with the Outcome as its owner
 * pointer, so events land there in the order they are raised. Run and RunLines write the script to
 * the machine and end in RunFile, which loads, runs, pumps messages and reads the exit code. The
 * interpreter lives from SetUp to TearDown, so a later run in the same test starts with what
 * earlier runs left in it.
 */
#include "script_fixture.h"

#include "win/dos.h"
#include "win/user.h"

#include <regex>

namespace kavtest {

bool Outcome::Has(const std::string& id) const {
    return Count(id) > 0;
}

int Outcome::Count(const std::string& id) const {
    int n = 0;
    for (const Event& e : events)
        if (e.text.rfind(id, 0) == 0)
            ++n;
    return n;
}

std::string Outcome::Texts(ecat_t category) const {
    std::string out;
    for (const Event& e : events)
        if (e.category == category)
            out += e.text;
    return out;
}

// The pattern needs a letter or underscore after the bracket and digits right before the closing
// one, so "[ArgList7]" becomes "[ArgList]" while a traced value such as "[12]" stays as it is.
std::string Outcome::Traces() const {
    static const std::regex object_number(R"(\[([A-Za-z_]+)[0-9]+\])");
    return std::regex_replace(Texts(ECAT_DEBUG), object_number, "[$1]");
}

static WORD capture(void* owner, ecat_t category, WORD, emedia_t media, WORD, const void* data, DWORD) {
    auto* into = static_cast<Outcome*>(owner);
    Event e{category, media, {}};
    if (media == EMEDIA_TEXT && data)
        e.text = static_cast<const char*>(data);
    if (category == ECAT_PROGRAM)
        into->program += e.text;
    if (category == ECAT_NOTIFY)
        ++into->notifications;
    into->events.push_back(std::move(e));
    return 1;
}

void Capture(Interpreter& in, Outcome& into) {
    for (WORD c = 0; c < ECAT_NUM; ++c)
        in.SetHandler(static_cast<ecat_t>(c), &into, capture);
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void ScriptTest::SetUp() {
    MachineTest::SetUp();
    interp = std::make_unique<Interpreter>();
}

void ScriptTest::TearDown() {
    interp.reset();
    MachineTest::TearDown();
}

Outcome ScriptTest::RunFile(const std::string& dos_name) {
    Outcome out;
    Capture(*interp, out);
    out.load = interp->LoadProgram(dos_name.c_str());
    // Without statements to run, run and exit keep their initial 0, so a test of a refused script
    // must look at load instead.
    if (!interp->QueryProgVerbs().empty()) {
        out.run = interp->RunProgram();
        Pump();
        out.exit = interp->GetExitCode();
    }
    // Later events (from the test itself) must not reach a gone outcome.
    static Outcome sink;
    Capture(*interp, sink);
    return out;
}

Outcome ScriptTest::Run(const std::string& script) {
    write_host_file("TEST.KVS", script);
    return RunFile("C:\\TEST.KVS");
}

Outcome ScriptTest::RunLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return Run(text);
}

LONG ScriptTest::Variable(const char* name) {
    LONG v = 0;
    EXPECT_EQ(interp->GetVarPool()->Get(TextLine(name), v), VP_OK) << name;
    return v;
}

std::string ScriptTest::Text(const char* name) {
    TextLine v;
    interp->GetVarPool()->Get(TextLine(name), v);
    return v.c_str();
}

} // namespace kavtest
