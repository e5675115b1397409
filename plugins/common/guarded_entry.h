#pragma once

// No exception may leave a plug-in's entry into the program: an entry runs its work through
// guardedEntry, and a call that throws gives what a call without a record gives.

#include <exception>

template<class Result, class Call> Result guardedEntry(Result failed, Call call)
{
    try {
        return call();
    } catch (const std::exception&) {
        return failed;
    }
}
