// Which interpreter receives the kit's events: the one whose statement (or
// load) is under way, else the newest one alive. The kit's handler slots
// point here while any interpreter lives and get back what they held before
// when the last one goes.
#pragma once

class Interpreter;

namespace kav_router {

void Register(Interpreter* interp);
void Unregister(Interpreter* interp);

// Marks the interpreter's load or run as under way for as long as it lives.
class Active {
public:
    explicit Active(Interpreter* interp);
    ~Active();
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

private:
    Interpreter* m_interp;
};

} // namespace kav_router
