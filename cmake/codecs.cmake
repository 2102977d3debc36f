# The image codecs, cross-built by scripts/codecs.sh into CODEC_PREFIX.
set(CODEC_PREFIX "" CACHE PATH "folder with include/ and lib/ of libjpeg-turbo, libpng and libtiff")

if(CODEC_PREFIX)
    find_library(ZLIB_STATIC libz.a REQUIRED)
    add_library(codec_zlib STATIC IMPORTED)
    set_target_properties(codec_zlib PROPERTIES IMPORTED_LOCATION ${ZLIB_STATIC})

    add_library(codec_jpeg STATIC IMPORTED)
    set_target_properties(codec_jpeg PROPERTIES
        IMPORTED_LOCATION ${CODEC_PREFIX}/lib/libjpeg.a
        INTERFACE_INCLUDE_DIRECTORIES ${CODEC_PREFIX}/include)

    add_library(codec_png STATIC IMPORTED)
    set_target_properties(codec_png PROPERTIES
        IMPORTED_LOCATION ${CODEC_PREFIX}/lib/libpng16.a
        INTERFACE_INCLUDE_DIRECTORIES ${CODEC_PREFIX}/include
        INTERFACE_LINK_LIBRARIES codec_zlib)

    add_library(codec_tiff STATIC IMPORTED)
    set_target_properties(codec_tiff PROPERTIES
        IMPORTED_LOCATION ${CODEC_PREFIX}/lib/libtiff.a
        INTERFACE_INCLUDE_DIRECTORIES ${CODEC_PREFIX}/include
        INTERFACE_LINK_LIBRARIES "codec_jpeg;codec_zlib")
endif()
