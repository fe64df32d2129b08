// Replays every file of a corpus folder, then a fixed number of seeded pseudo-random inputs (some of
// them mutations of corpus files), through LLVMFuzzerTestOneInput. Deterministic, so a failure found
// in CI reproduces locally with the same arguments.
#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Runs the linked fuzz target without a fuzzing engine. readCorpus loads the inputs into memory,
// main passes each one to the target once, then builds the generated inputs in one reused buffer.
// All draws come from one fixed-seed generator, so each generated input depends on the draws
// before it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static std::vector<std::vector<uint8_t>> readCorpus(const std::string& dir)
{
    std::vector<std::vector<uint8_t>> inputs;
    DIR* d = opendir(dir.c_str());
    // A folder that cannot be opened gives an empty corpus, and main then runs on random inputs
    // alone.
    if (d == nullptr) {
        return inputs;
    }
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::ifstream in(dir + "/" + name, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    closedir(d);
    return inputs;
}

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : "";
    long iterations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;
    std::vector<std::vector<uint8_t>> corpus = readCorpus(dir);
    for (const auto& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::mt19937 rng(12345);
    std::vector<uint8_t> buf;
    for (long i = 0; i < iterations; ++i) {
        // Even rounds mutate a copy of a corpus input and odd rounds are fully random; without a
        // corpus every round is random.
        if (!corpus.empty() && (i % 2) == 0) {
            buf = corpus[rng() % corpus.size()];
            size_t flips = 1 + rng() % 8;
            // A truncation can empty the buffer, and the next overwrite would then take a
            // remainder by zero, so the loop stops there.
            for (size_t f = 0; f < flips && !buf.empty(); ++f) {
                switch (rng() % 3) {
                case 0: buf[rng() % buf.size()] = static_cast<uint8_t>(rng()); break;
                // The added one lets a 4-byte buffer end up with 0 to 4 bytes.
                case 1: buf.resize(rng() % (buf.size() + 1)); break;
                default: buf.insert(buf.begin() + static_cast<long>(rng() % (buf.size() + 1)), static_cast<uint8_t>(rng())); break;
                }
            }
        } else {
            buf.resize(rng() % 512);
            for (auto& b : buf) {
                b = static_cast<uint8_t>(rng());
            }
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    std::printf("replayed %zu corpus files and %ld generated inputs\n", corpus.size(), iterations);
    return 0;
}
