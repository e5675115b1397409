#include "comm/network/known_controllers.h"

#include <QDebug>

namespace {

std::uint32_t addressValue(const std::array<std::uint8_t, 4>& ip)
{
    return std::uint32_t(ip[0]) << 24 | std::uint32_t(ip[1]) << 16 | std::uint32_t(ip[2]) << 8 |
           ip[3];
}

} // namespace

KnownControllers::KnownControllers(QString medium, std::size_t room)
    : m_medium(std::move(medium))
    , m_room(room)
{}

KnownControllers::Taken KnownControllers::take(const Endpoint& from,
                                               const ControllerDescription& description)
{
    const std::uint32_t ip = addressValue(description.ip);
    if (claimedByAnother(from, ip))
        return Taken::Refused;
    const auto known = m_controllers.find(from);
    if (known == m_controllers.end()) {
        if (m_controllers.size() >= m_room) {
            if (!m_fullLogged)
                qWarning().noquote() << "Comm: more than" << m_room << m_medium
                                     << "controllers answered; the answers of others are ignored";
            m_fullLogged = true;
            return Taken::Refused;
        }
        m_controllers.emplace(from, description);
        m_claims[ip] = from;
        return Taken::Added;
    }
    if (known->second == description)
        return Taken::Unchanged;
    const std::uint32_t oldIp = addressValue(known->second.ip);
    if (oldIp != ip) {
        m_claims.erase(oldIp);
        m_claims[ip] = from;
    }
    known->second = description;
    return Taken::Changed;
}

bool KnownControllers::claimedByAnother(const Endpoint& from, std::uint32_t ip)
{
    const auto claim = m_claims.find(ip);
    if (claim == m_claims.end() || claim->second == from)
        return false;
    // Log each claimant once while the list lasts; the room bounds how many are remembered.
    if (m_conflictsLogged.size() < m_room && m_conflictsLogged.insert(from).second)
        qWarning().noquote() << "Comm: address conflict: the" << m_medium << "controller at"
                             << from.toString() << "claims" << QHostAddress(ip).toString()
                             << "of the controller at" << claim->second.toString()
                             << "- its answer is ignored";
    return true;
}

const ControllerDescription* KnownControllers::find(const Endpoint& endpoint) const
{
    const auto known = m_controllers.find(endpoint);
    return known == m_controllers.end() ? nullptr : &known->second;
}

std::optional<Endpoint> KnownControllers::endpointOf(const std::array<std::uint8_t, 4>& ip) const
{
    const auto claim = m_claims.find(addressValue(ip));
    return claim == m_claims.end() ? std::nullopt : std::optional<Endpoint>(claim->second);
}

bool KnownControllers::move(const Endpoint& from, const Endpoint& reachedAt,
                            const ControllerDescription& description)
{
    if (!contains(from) || claimedByAnother(from, addressValue(description.ip)))
        return false;
    forget(from);
    // A stale entry where the controller is now reached is another controller no longer.
    forget(reachedAt);
    m_controllers.emplace(reachedAt, description);
    m_claims[addressValue(description.ip)] = reachedAt;
    return true;
}

void KnownControllers::forget(const Endpoint& endpoint)
{
    const auto known = m_controllers.find(endpoint);
    if (known == m_controllers.end())
        return;
    const auto claim = m_claims.find(addressValue(known->second.ip));
    if (claim != m_claims.end() && claim->second == endpoint)
        m_claims.erase(claim);
    m_controllers.erase(known);
}

void KnownControllers::clear()
{
    m_controllers.clear();
    m_claims.clear();
    m_conflictsLogged.clear();
    m_fullLogged = false;
}
