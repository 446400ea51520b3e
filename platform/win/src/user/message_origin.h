// Whether the message being handled came from another process. Pointer
// tokens in lParam are honoured only for messages of this process, so a
// peer can never make a program read through a forged pointer.
#pragma once

namespace user {

bool handling_remote_message();

class OriginScope {
public:
    explicit OriginScope(bool remote);
    ~OriginScope();
    OriginScope(const OriginScope&) = delete;
    OriginScope& operator=(const OriginScope&) = delete;

private:
    bool m_previous;
};

} // namespace user
