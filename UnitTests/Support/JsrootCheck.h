// Running jsroot, ROOT's JavaScript reader, over files a test wrote: the test describes what it
// wrote in a manifest (JSON, built with Manifest) and check_root_files.mjs compares it with what
// jsroot reads. jsroot is installed by scripts/setup into .jsroot/ of the source tree; a machine
// without node skips the check with a message saying so.
#ifndef UNITTESTS_JSROOTCHECK_H
#define UNITTESTS_JSROOTCHECK_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace JsrootCheck {

inline std::string Number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

inline std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

inline std::string Array(const std::vector<double>& v)
{
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + Number(v[i]);
    return s + "]";
}

inline std::string Table(const std::vector<std::vector<double>>& t)
{
    std::string s = "[";
    for (size_t i = 0; i < t.size(); ++i)
        s += (i ? "," : "") + Array(t[i]);
    return s + "]";
}

// A JSON object built member by member: Add("name", already-encoded value).
class Object {
public:
    Object& Add(const std::string& name, const std::string& json)
    {
        m_text += (m_text.empty() ? "" : ",") + Quote(name) + ":" + json;
        return *this;
    }
    std::string Json() const { return "{" + m_text + "}"; }

private:
    std::string m_text;
};

inline std::string List(const std::vector<std::string>& jsons)
{
    std::string s = "[";
    for (size_t i = 0; i < jsons.size(); ++i)
        s += (i ? "," : "") + jsons[i];
    return s + "]";
}

//! The description of a file that holds one tree: the file's keys (a JSON list; none given when
//! empty), and the tree's key name, entries, branches (a JSON list) and sampled entries.
inline std::string TreeFile(const std::string& path, const std::string& keys, const std::string& tree,
                            long entries, const std::string& branches, const std::vector<std::string>& samples)
{
    Object file;
    file.Add("path", Quote(path));
    if (!keys.empty())
        file.Add("keys", keys);
    return file
        .Add("trees", List({Object()
                                .Add("key", Quote(tree))
                                .Add("entries", std::to_string(entries))
                                .Add("branches", branches)
                                .Add("samples", List(samples))
                                .Json()}))
        .Json();
}

inline bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Writes the manifest (a list of file descriptions) beside the files and runs the check; the
// test fails with jsroot's findings, or is skipped when node is not installed.
inline void Run(const std::string& dir, const std::vector<std::string>& files, const std::string& svgDir = "")
{
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed, so jsroot cannot check the ROOT files: run scripts/setup";
    const std::string home = KORVANE_SOURCE_HOME;
    const std::string jsroot = home + ".jsroot/node_modules/jsroot";
    ASSERT_TRUE(Exists(jsroot + "/modules/main.mjs"))
        << "jsroot is not installed in " << jsroot << ": run scripts/setup";
    const std::string manifest = dir + "/manifest.json";
    Object m;
    m.Add("files", List(files));
    if (!svgDir.empty())
        m.Add("svgDir", Quote(svgDir));
    std::ofstream(manifest) << m.Json();
    const std::string command = "node '" + home + "UnitTests/Support/check_root_files.mjs' '" + jsroot + "' '"
        + manifest + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    std::string output;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        output.append(buf, n);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("jsroot reads every file as written"), std::string::npos) << output;
}

} // namespace JsrootCheck

#endif // UNITTESTS_JSROOTCHECK_H
