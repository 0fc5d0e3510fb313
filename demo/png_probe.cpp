// png_probe FILE X Y...: prints the red, green, blue and alpha of each pixel
// (X, Y), Y counted from the top row, one line each; used by the
// demonstration's test to check what it drew.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Image {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgba;  // rows top first
};

bool readRGBA(const char* name, Image& image) {
  png_image png;
  png.version = PNG_IMAGE_VERSION;
  png.opaque = nullptr;
  if (!png_image_begin_read_from_file(&png, name)) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = png.width;
  image.height = png.height;
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2) {
    std::fprintf(stderr, "usage: png_probe FILE X Y [X Y ...]\n");
    return 2;
  }
  Image image;
  if (!readRGBA(argv[1], image)) {
    std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 1 < argc; i += 2) {
    const long x = std::atol(argv[i]), y = std::atol(argv[i + 1]);
    if (x < 0 || y < 0 || png_uint_32(x) >= image.width || png_uint_32(y) >= image.height) {
      std::fprintf(stderr, "png_probe: (%ld, %ld) lies outside %ux%u\n", x, y, image.width, image.height);
      return 1;
    }
    const png_byte* p = &image.rgba[(std::size_t(y) * image.width + std::size_t(x)) * 4];
    std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
  }
  return 0;
}
