/* Picture files through the platform's imaging component (COM). The
 * pixels go to the encoder as 24-bit rows: a drawing has no transparency,
 * and every encoder of the component takes that format. */
#define COBJMACROS
#include "image_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>
#include <initguid.h>
#include <wincodec.h>

/* One use of the component: COM for this thread, the factory, and where
 * to report. A step that fails records what it was doing. */
typedef struct Imaging {
    /* The caller's name for the file, which opens every message. The pointer is kept, not copied,
       so the string must outlive the Imaging. */
    const char *path;
    /* The path as UTF-16, used by the component's calls and by DeleteFileW. A path that does not
       fit MAX_PATH fails the conversion in OpenImaging. */
    WCHAR wide[MAX_PATH];
    IWICImagingFactory *factory;
    /* Holds the first failed HRESULT if any step failed, otherwise the last success. Together with
       doing, it names the step that broke. */
    HRESULT hr;
    const char *doing;
    /* 1 only when this use's CoInitializeEx succeeded, so CloseImaging undoes exactly that call
       and no other. */
    int uninitialize;
    char *message;
    size_t size;
} Imaging;

/* Records one step's result and returns 1 on success. Once a step has failed, later calls return 0
   and record nothing, so a chain of Step(...) && ... stops at the first failure, and that failure
   survives for Report. */
static int Step(Imaging *im, HRESULT hr, const char *doing) {
    if (FAILED(im->hr)) return 0;
    im->hr = hr;
    im->doing = doing;
    return SUCCEEDED(hr);
}

/* Always returns -1, so callers can return its result directly. No message is written when there
   is no buffer or its size is 0. */
static int Report(Imaging *im) {
    if (im->message && im->size)
        snprintf(im->message, im->size, "%s: %s failed (0x%08lX)", im->path, im->doing,
                 (unsigned long)im->hr);
    return -1;
}

/* Returns 1 with a factory ready, or 0 with the failure recorded in im. CloseImaging must follow
   either way. */
static int OpenImaging(Imaging *im, const char *path, char *message, size_t size) {
    HRESULT init;
    memset(im, 0, sizeof *im);
    im->path = path;
    im->message = message;
    im->size = size;
    /* Clears the message first, so a success leaves it empty. */
    if (message && size) message[0] = '\0';
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, im->wide, MAX_PATH)) {
        im->hr = HRESULT_FROM_WIN32(GetLastError());
        im->doing = "converting the file name";
        return 0;
    }
    /* A thread that already chose the other apartment model can still use
     * the in-process component. */
    init = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    /* The CoInitializeEx result is not passed through Step. A failure here (such as
       RPC_E_CHANGED_MODE) stops nothing: the factory is still created, and only a successful
       initialization is undone later. */
    im->uninitialize = SUCCEEDED(init);
    return Step(im, CoCreateInstance(&CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                                     &IID_IWICImagingFactory, (void **)&im->factory),
                "starting the imaging component");
}

/* Releases the factory before CoUninitialize. SaveImageFile and LoadImageFile release every object
   made from it before calling this. After a failed OpenImaging it does nothing, since the memset
   left factory null and uninitialize 0. */
static void CloseImaging(Imaging *im) {
    if (im->factory) IWICImagingFactory_Release(im->factory);
    if (im->uninitialize) CoUninitialize();
}

/* Compares the suffix without regard to case; a text shorter than the suffix never matches. */
static int EndsWith(const char *text, const char *end) {
    size_t n = strlen(text), m = strlen(end);
    return n >= m && _stricmp(text + n - m, end) == 0;
}

int ImageFileKnown(const char *path) { return EndsWith(path, ".png") || EndsWith(path, ".bmp"); }

/* 0x00RRGGBB words to bottom-padded 24-bit B, G, R rows. */
static BYTE *ToRows24(const uint32_t *pixels, int width, int height, UINT *stride) {
    BYTE *rows, *out;
    int x, y;
    *stride = ((UINT)width * 3 + 3) & ~3u;
    /* The stride above rounds each row up to a multiple of 4 bytes: width 5 needs 15 bytes and
       takes 16. calloc leaves the pad bytes zero. NULL here becomes E_OUTOFMEMORY in the caller. */
    rows = (BYTE *)calloc((size_t)*stride * (size_t)height, 1);
    if (!rows) return NULL;
    for (y = 0; y < height; ++y) {
        out = rows + (size_t)y * *stride;
        for (x = 0; x < width; ++x) {
            /* The low byte of 0x00RRGGBB is blue, so the bytes go out B, G, R, the order 24bppBGR
               expects; the top byte is dropped. */
            uint32_t p = pixels[(size_t)y * (size_t)width + (size_t)x];
            *out++ = (BYTE)p;
            *out++ = (BYTE)(p >> 8);
            *out++ = (BYTE)(p >> 16);
        }
    }
    return rows;
}

/* Writes one frame into the stream. The container is BMP when the path ends in .bmp and PNG
   otherwise. Results go only into im, which the caller checks. */
static void Encode(Imaging *im, IWICStream *stream, const BYTE *rows, UINT stride, int width,
                   int height) {
    IWICBitmapEncoder *encoder = NULL;
    IWICBitmapFrameEncode *frame = NULL;
    IPropertyBag2 *options = NULL;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    const GUID *container = EndsWith(im->path, ".bmp") ? &GUID_ContainerFormatBmp : &GUID_ContainerFormatPng;
    /* Each step runs only if the previous one succeeded, and the encoder is committed only after
       the frame. SetPixelFormat may change format to the nearest one the encoder takes, so the
       check after it refuses anything but 24bppBGR rather than pass rows of another layout. */
    if (Step(im, IWICImagingFactory_CreateEncoder(im->factory, container, NULL, &encoder), "making the encoder") &&
        Step(im, IWICBitmapEncoder_Initialize(encoder, (IStream *)stream, WICBitmapEncoderNoCache),
             "starting the encoder") &&
        Step(im, IWICBitmapEncoder_CreateNewFrame(encoder, &frame, &options), "making the frame") &&
        Step(im, IWICBitmapFrameEncode_Initialize(frame, options), "starting the frame") &&
        Step(im, IWICBitmapFrameEncode_SetSize(frame, (UINT)width, (UINT)height), "setting the size") &&
        Step(im, IWICBitmapFrameEncode_SetPixelFormat(frame, &format), "setting the pixel format") &&
        Step(im, IsEqualGUID(&format, &GUID_WICPixelFormat24bppBGR) ? S_OK : WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT,
             "choosing 24-bit pixels") &&
        Step(im, IWICBitmapFrameEncode_WritePixels(frame, (UINT)height, stride, stride * (UINT)height, (BYTE *)rows),
             "writing the pixels") &&
        Step(im, IWICBitmapFrameEncode_Commit(frame), "finishing the frame"))
        Step(im, IWICBitmapEncoder_Commit(encoder), "finishing the file");
    /* Releases whatever was made, in reverse order of making, whether the chain finished or not. */
    if (options) IPropertyBag2_Release(options);
    if (frame) IWICBitmapFrameEncode_Release(frame);
    if (encoder) IWICBitmapEncoder_Release(encoder);
}

/* Opens the component, builds the rows, then makes the stream and creates the file; Encode runs
   only once the file exists. Everything is released before the result is judged from im.hr. */
int SaveImageFile(const char *path, const uint32_t *pixels, int width, int height, char *message,
                  size_t size) {
    Imaging im;
    IWICStream *stream = NULL;
    UINT stride = 0;
    BYTE *rows = NULL;
    int created = 0;
    if (OpenImaging(&im, path, message, size) &&
        Step(&im, (rows = ToRows24(pixels, width, height, &stride)) ? S_OK : E_OUTOFMEMORY,
             "taking memory for the rows") &&
        Step(&im, IWICImagingFactory_CreateStream(im.factory, &stream), "making the stream") &&
        Step(&im, IWICStream_InitializeFromFilename(stream, im.wide, GENERIC_WRITE), "creating the file")) {
        /* Marks that the file now exists, so any later failure deletes it. */
        created = 1;
        Encode(&im, stream, rows, stride, width, height);
    }
    /* The stream is released first, before CloseImaging releases the factory and before the delete
       below. */
    if (stream) IWICStream_Release(stream);
    free(rows);
    CloseImaging(&im);
    if (SUCCEEDED(im.hr)) return 0;
    if (created) DeleteFileW(im.wide); /* no half-written picture is left */
    return Report(&im);
}

static void Decode(Imaging *im, uint32_t **pixels, int *width, int *height) {
    IWICBitmapDecoder *decoder = NULL;
    IWICBitmapFrameDecode *frame = NULL;
    IWICFormatConverter *converter = NULL;
    UINT w = 0, h = 0;
    size_t i;
    if (Step(im, IWICImagingFactory_CreateDecoderFromFilename(im->factory, im->wide, NULL, GENERIC_READ,
                                                              WICDecodeMetadataCacheOnDemand, &decoder),
             "opening the picture") &&
        Step(im, IWICBitmapDecoder_GetFrame(decoder, 0, &frame), "reading the frame") &&
        Step(im, IWICImagingFactory_CreateFormatConverter(im->factory, &converter), "making the converter") &&
        Step(im, IWICFormatConverter_Initialize(converter, (IWICBitmapSource *)frame,
                                                &GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, NULL,
                                                0.0, WICBitmapPaletteTypeCustom),
             "converting to 32-bit pixels") &&
        Step(im, IWICFormatConverter_GetSize(converter, &w, &h), "reading the size") &&
        Step(im, (w && h && w <= 32768 && h <= 32768 && (*pixels = (uint32_t *)malloc((size_t)w * h * 4)))
                     ? S_OK : E_OUTOFMEMORY,
             "taking memory for the pixels") &&
        Step(im, IWICFormatConverter_CopyPixels(converter, NULL, w * 4, w * h * 4, (BYTE *)*pixels),
             "copying the pixels")) {
        for (i = 0; i < (size_t)w * h; ++i) (*pixels)[i] &= 0x00FFFFFFu; /* the fourth byte is padding */
        *width = (int)w;
        *height = (int)h;
    }
    if (converter) IWICFormatConverter_Release(converter);
    if (frame) IWICBitmapFrameDecode_Release(frame);
    if (decoder) IWICBitmapDecoder_Release(decoder);
}

/* The outputs are cleared first, so a failure always leaves null and zero in them. */
int LoadImageFile(const char *path, uint32_t **pixels, int *width, int *height, char *message,
                  size_t size) {
    Imaging im;
    *pixels = NULL;
    *width = *height = 0;
    if (OpenImaging(&im, path, message, size)) Decode(&im, pixels, width, height);
    CloseImaging(&im);
    if (SUCCEEDED(im.hr)) return 0;
    /* Decode may have allocated the pixels before a later step failed; when it did not, *pixels is
       still null and free does nothing. */
    free(*pixels);
    *pixels = NULL;
    return Report(&im);
}
