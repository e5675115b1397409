#pragma once

// The controllers of one medium that answered the library's searches, by the endpoint they
// answered from, with the IP address each claims. Owned by the network link and used under its
// lock. Bounded: a network holds far fewer controllers than the room it has, so answers beyond
// it come from a host that makes them up; they are refused, and the log says so once.
//
// An IP address belongs to the first endpoint that claims it: a program that sends to that
// address reaches that endpoint, and another endpoint's later claim to it is refused and logged.
// Both lookups (by endpoint, by claimed address) go by key, whatever the number of controllers.

#include "comm/frames/controller_description.h"
#include "comm/network/endpoint.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

class KnownControllers
{
public:
    static constexpr std::size_t DefaultRoom = 1024;

    // `medium` names the list in the log ("network", "Wi-Fi").
    explicit KnownControllers(QString medium, std::size_t room = DefaultRoom);

    enum class Taken {
        Added,     // a controller not known before
        Changed,   // a known controller that now says something else about itself
        Unchanged, // a known controller, as it was
        Refused,   // another endpoint holds the address it claims, or there is no more room
    };
    // Takes what `from` says about itself.
    Taken take(const Endpoint& from, const ControllerDescription& description);

    const ControllerDescription* find(const Endpoint& endpoint) const;
    bool contains(const Endpoint& endpoint) const { return find(endpoint) != nullptr; }
    // The endpoint of the controller that claims `ip`.
    std::optional<Endpoint> endpointOf(const std::array<std::uint8_t, 4>& ip) const;
    // The controller at `from` now claims what `description` says and, when `reachedAt` differs,
    // is reached there; false (and logged) when another endpoint claims its new address.
    bool move(const Endpoint& from, const Endpoint& reachedAt,
              const ControllerDescription& description);
    void clear();
    std::size_t size() const { return m_controllers.size(); }
    // Whether `holds` is true of every controller's endpoint.
    template<class Predicate> bool allOf(Predicate holds) const
    {
        for (const auto& entry : m_controllers)
            if (!holds(entry.first))
                return false;
        return true;
    }

private:
    bool claimedByAnother(const Endpoint& from, std::uint32_t ip);
    void forget(const Endpoint& endpoint);

    QString m_medium;
    std::size_t m_room = DefaultRoom;
    std::unordered_map<Endpoint, ControllerDescription, EndpointHash> m_controllers;
    std::unordered_map<std::uint32_t, Endpoint> m_claims; // by IP address
    // Endpoints whose conflicting claim was logged, so that a repeated one is not logged again.
    std::unordered_set<Endpoint, EndpointHash> m_conflictsLogged;
    bool m_fullLogged = false;
};
