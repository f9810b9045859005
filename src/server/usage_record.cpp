#include "server/usage_record.h"

void UsageRecord::add(const UsageSample &sample)
{
    // A clock set back would leave looks stamped after this one: the record starts again, in order.
    if (!m_samples.empty() && m_samples.back().at > sample.at)
        m_samples.clear();
    while (!m_samples.empty() && m_samples.front().at < sample.at - kKept)
        m_samples.pop_front();
    m_samples.push_back(sample);
}
