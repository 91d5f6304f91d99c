// Every topic of a help project read with its content, as the viewer reads a topic to show
// it: for the tests that look at what the topics hold. A topic that cannot be read fails the
// test and stands as its entry alone, so that the others keep their numbers.
#pragma once

#include <help_project.h>

#include <gtest/gtest.h>

#include <vector>

namespace qvtest {

inline std::vector<helpproject::Topic> ReadAllTopics(const helpproject::HelpProject &project) {
    std::vector<helpproject::Topic> topics;
    const helpproject::TopicEntries &entries = project.Topics();
    for (const helpproject::TopicEntry &entry : entries) {
        helpproject::Topic topic;
        helpproject::ProjectError problem;
        if (!project.ReadTopic(entry.number, topic, problem)) {
            ADD_FAILURE() << "topic " << entry.number << " does not read: " << problem.Text();
            static_cast<helpproject::TopicEntry &>(topic) = entry;
        }
        topics.push_back(std::move(topic));
    }
    return topics;
}

} // namespace qvtest
