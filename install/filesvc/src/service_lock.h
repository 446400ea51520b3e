// One lock per machine around every load-change-write of the stage log, the
// registry and AUTOEXEC.BAT, so that two programs calling the service at the
// same time do not lose each other's updates.
#pragma once

namespace zelcopy {

// Held while the object lives; nested objects in one process share the
// outermost one's lock.
class ServiceLock {
public:
    ServiceLock();
    ~ServiceLock();
    ServiceLock(const ServiceLock&) = delete;
    ServiceLock& operator=(const ServiceLock&) = delete;
};

} // namespace zelcopy
