/*
 * Finds images by name through two tables: those that were registered, and those read from
 * resources or the bundle, kept by path. imageNamed() asks the registered ones first and then
 * tries the folders and suffixes in order. A table hands out copies that share their data, which
 * is how isNamedImage() can recognise them later.
 */
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <VelmoraKit/platform/core/Bundle.h>

#include <QMutex>

namespace vmk {

namespace {

class ImageTable {
public:
    Image value(const QString& name)
    {
        const QMutexLocker lock(&m_mutex);
        return m_images.value(name);
    }

    void insert(const QString& name, const Image& image)
    {
        const QMutexLocker lock(&m_mutex);
        m_images.insert(name, image);
    }

    bool contains(const Image& image)
    {
        const QMutexLocker lock(&m_mutex);
        return std::find(m_images.cbegin(), m_images.cend(), image) != m_images.cend();
    }

private:
    QMutex m_mutex;
    QHash<QString, Image> m_images;
};

// Never destroyed: a host's QIcon must not be let go after its application.
ImageTable& registeredImages()
{
    static auto* table = new ImageTable;
    return *table;
}

ImageTable& loadedImages()
{
    static auto* table = new ImageTable;
    return *table;
}

Image resourceImage(const QString& path)
{
    Image image = loadedImages().value(path);
    // Only a successful load is kept, so a missing path is tried again each time.
    if (!image && (image = Image::fromFile(path)))
        loadedImages().insert(path, image);
    return image;
}

} // namespace

Image imageNamed(const QString& name)
{
    if (Image image = registeredImages().value(name))
        return image;
    // Also reached when a null image is registered. For "a" the order is :/a.svg, :/a.png,
    // :/images/a.svg, :/images/a.png.
    for (const char* folder : {":/", ":/images/"}) {
        for (const char* suffix : {".svg", ".png"}) {
            if (Image image = resourceImage(folder + name + suffix))
                return image;
        }
    }
    return {};
}

void registerImage(const QString& name, const Image& image)
{
    registeredImages().insert(name, image);
}

bool isNamedImage(const Image& image)
{
    // The null check comes first, since a null image registered under a name would equal any other
    // null one.
    return image && (registeredImages().contains(image) || loadedImages().contains(image));
}

Image bundleImage(const QString& name)
{
    static const QString icons = VMKBundle().filePath("icons/");
    return resourceImage(icons + name + ".svg");
}

Image systemSymbol(const QString& name, double side)
{
    const QString symbolic = name + "-symbolic";
    if (QIcon::hasThemeIcon(symbolic))
        return {QIcon::fromTheme(symbolic), {side, side}};
    return bundleImage("symbols/" + name).withSize({side, side});
}

} // namespace vmk
