// Runs the ddepoke program against this test's DDE server while the test
// serves its own messages, optionally as another user.
#pragma once

#include <sys/types.h>

#include <string>

// The exit status of "ddepoke KavInterfaceServer KavInterfaceTopic item
// data", run as uid when it is not 0.
int RunDdepokeServing(const std::string& item, const std::string& data, uid_t uid = 0);
