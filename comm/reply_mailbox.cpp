#include "comm/reply_mailbox.h"

void ReplyMailbox::keep(Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_kept.push_back(std::move(reply));
}

void ReplyMailbox::post(const Reply& reply)
{
    std::lock_guard lock(m_mutex);
    postKept();
    postReply(reply.route, reply.fields, reply.echo, reply.address);
}

void ReplyMailbox::flush()
{
    std::lock_guard lock(m_mutex);
    postKept();
}

void ReplyMailbox::postKept()
{
    for (const Reply& reply : m_kept)
        postReply(reply.route, reply.fields, reply.echo, reply.address);
    m_kept.clear();
}
