#pragma once
// A named block of shared memory that another program (the launcher) may have created: opened for
// writing when it exists, else created zero-filled. Only this user can open a block it creates.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vq::sys {

class SharedBlock {
public:
    SharedBlock() = default;
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Opens the block `name` ("VQDLQ": letters, digits, '.', '_' and '-' only) for reading and writing,
    // or creates it with `size` zero bytes when there is none. At most `size` bytes are mapped; a
    // block that exists but is shorter is mapped only as far as it goes (Size() tells). False when
    // the block can be neither opened nor created.
    bool OpenOrCreate(const std::string& name, size_t size);
    // Unmaps the view and closes the block; a block this object created is removed, as nobody else
    // holds it.
    void Close();

    bool IsOpen() const { return data_ != nullptr; }
    bool Created() const { return created_; }
    size_t Size() const { return size_; }
    std::span<uint8_t> Bytes() { return {data_, size_}; }
    std::span<const uint8_t> Bytes() const { return {data_, size_}; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool created_ = false;
    std::string objectName_;
};

}  // namespace vq::sys
