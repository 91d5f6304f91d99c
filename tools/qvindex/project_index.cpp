#include "project_index.h"

#include "help_project.h"
#include "search/writer/index_writer.h"

std::filesystem::path DefaultIndexPath(const std::filesystem::path &project) {
    std::filesystem::path path = project;
    path.replace_extension(".xqv");
    return path;
}

bool BuildProjectIndex(const std::filesystem::path &project, const std::filesystem::path &output,
                       std::vector<std::string> &messages) {
    helpproject::ProjectResult result = helpproject::ReadProjectFile(project);
    if (!result.ok()) {
        messages.push_back(result.error.Text());
        return false;
    }

    std::vector<indexwriter::IndexTopic> topics;
    for (const helpproject::Topic &topic : result.project->topics) {
        indexwriter::IndexTopic entry;
        // A jump takes the first context string of a topic.
        if (!topic.contexts.empty())
            entry.topicId = topic.contexts.front();
        entry.title = topic.title;
        entry.kKeywords = topic.keywords;
        entry.aKeywords = topic.associativeKeywords;
        entry.text = topic.text;
        topics.push_back(std::move(entry));
    }

    std::string bytes;
    std::vector<indexwriter::Diagnostic> diagnostics;
    bool built = indexwriter::BuildIndexFile(topics, indexwriter::IndexWriteOptions{}, bytes,
                                             diagnostics);
    std::string name = project.filename().string();
    for (const indexwriter::Diagnostic &d : diagnostics)
        messages.push_back(name + ": " + (d.error ? "" : "warning: ") + d.message);
    if (!built)
        return false;
    std::string error;
    if (!indexwriter::WriteFileBytes(output, bytes, error)) {
        messages.push_back(error);
        return false;
    }
    return true;
}
