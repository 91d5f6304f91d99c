/*
 * Turns a topic's picture references into pixels on a device context. Load chooses one image per
 * reference and stores null where there is none, so an index means the same reference in Load,
 * Sizes and Draw. Sizes scales the images to a device's dpi for the layout, and Draw stretches an
 * image to the place it is given. The chosen images belong to pictures that held_ keeps alive, so
 * both lists are filled and cleared together.
 */
#include "topic_pictures.h"

#include <compiled_help.h>
#include <picture_file.h>

#include <algorithm>
#include <cstdlib>

namespace viewer {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kMostSide = 8192; // the largest bitmap the device makes

// The bitmap of a picture drawn on the screen: the one nearest its resolution.
const compiledhelp::Image *Chosen(const compiledhelp::Picture &picture) {
    const compiledhelp::Image *best = nullptr;
    long bestDistance = 0;
    for (const compiledhelp::Image &image : picture.images) {
        // Metafiles, images of several planes and empty images are passed over; when nothing else
        // is left the result is null.
        if (image.kind == compiledhelp::Image::Kind::Metafile || image.planes != 1 || image.width <= 0 ||
            image.height <= 0)
            continue;
        const long distance = std::labs(static_cast<long>(image.xdpi) - kScreenDpi);
        // A tie keeps the earlier image: 72 and 120 dpi are both 24 away from 96.
        if (best == nullptr || distance < bestDistance) {
            best = &image;
            bestDistance = distance;
        }
    }
    return best;
}

// A resolution outside 24 to 1200 counts as 96, so a stored 0 never becomes a divisor in Sizes.
int ImageDpi(uint32_t dpi) { return dpi >= 24 && dpi <= 1200 ? static_cast<int>(dpi) : kScreenDpi; }

} // namespace

void TopicPictures::Load(const helpproject::Topic &topic, const std::filesystem::path &folder) {
    Clear();
    for (const helpproject::PictureRef &ref : topic.pictures) {
        std::shared_ptr<const compiledhelp::Picture> picture = ref.picture;
        if (picture == nullptr && !ref.file.empty() && ref.file[0] != '|') {
            std::string problem; // qvcheck says what it is; the view shows nothing there
            picture = helpproject::ReadPictureFile(folder, ref.file, problem);
        }
        // Chosen must run before the move below empties the pointer; the image itself stays where
        // it is.
        images_.push_back(picture ? Chosen(*picture) : nullptr);
        if (picture)
            held_.push_back(std::move(picture));
    }
}

void TopicPictures::Clear() {
    images_.clear();
    held_.clear();
}

std::vector<WindowSize> TopicPictures::Sizes(int dpi) const {
    std::vector<WindowSize> sizes;
    for (const compiledhelp::Image *image : images_) {
        if (image == nullptr) {
            sizes.push_back({});
            continue;
        }
        // An image 200 pixels wide at 192 dpi takes 200 * 96 / 192 = 100 pixels at 96 dpi.
        long width = static_cast<long>(image->width) * dpi / ImageDpi(image->xdpi);
        long height = static_cast<long>(image->height) * dpi / ImageDpi(image->ydpi);
        width = std::max(1L, width);
        height = std::max(1L, height);
        // Both sides shrink by one ratio: 16384 by 4096 becomes 8192 by 2048.
        if (width > kMostSide || height > kMostSide) {
            const long longer = std::max(width, height);
            width = std::max(1L, width * kMostSide / longer);
            height = std::max(1L, height * kMostSide / longer);
        }
        sizes.push_back({static_cast<int>(width), static_cast<int>(height)});
    }
    return sizes;
}

void TopicPictures::Draw(HDC dc, size_t i, const PicturePlace &at) const {
    if (i >= images_.size() || images_[i] == nullptr || at.width <= 0 || at.height <= 0)
        return;
    const compiledhelp::Image &image = *images_[i];
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // COLORREF keeps red in its low byte, the bitmap's pixels keep blue there, so the two are
    // swapped.
    const DWORD background = (DWORD{GetRValue(window)} << 16) | (DWORD{GetGValue(window)} << 8) | GetBValue(window);
    // The image's pixels at the place's size, nearest neighbours, top row first.
    std::vector<DWORD> pixels(static_cast<size_t>(at.width) * static_cast<size_t>(at.height));
    for (int y = 0; y < at.height; ++y) {
        const int sy = static_cast<int>(static_cast<long>(y) * image.height / at.height);
        for (int x = 0; x < at.width; ++x) {
            const int sx = static_cast<int>(static_cast<long>(x) * image.width / at.width);
            DWORD pixel = image.Pixel(sx, sy);
            if (image.transparent && pixel == 0xFFFFFF)
                pixel = background;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(at.width) + static_cast<size_t>(x)] = pixel;
        }
    }
    HBITMAP bitmap = CreateBitmap(at.width, at.height, 1, 32, pixels.data());
    if (bitmap == HBITMAP{})
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, static_cast<HGDIOBJ>(bitmap));
    BitBlt(dc, at.x, at.y, at.width, at.height, source, 0, 0, SRCCOPY);
    // The bitmap has to leave the device context before it can be deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(static_cast<HGDIOBJ>(bitmap));
}

} // namespace viewer
