package vrk.vane.dao.jni;

import java.util.List;

/**
 * Pictures of graph drawings from the native library, as bytes a server
 * can send on or store.
 *
 * <p>The nodes are read exactly as {@link GraphAPI#makeGraph} reads them:
 * {@code getId()} names a node and the values of {@code getPrev()} its
 * predecessors. The node objects are not changed: no cell is written
 * back.
 */
public class GraphPicture {
    static {
        System.loadLibrary("brindle");
    }

    /**
     * Builds the graph of {@code nodes}, lays it out and draws the whole
     * drawing.
     *
     * @param nodes the node list, as for {@code makeGraph}
     * @param format {@code "png"} on every platform; {@code "svg"} and
     *     {@code "pdf"} on Linux (any case)
     * @param style the picture's style, or null for the library's default
     *     style
     * @return the picture file's bytes
     * @throws PictureException with the library's status: -3 for a null list,
     *     a null or empty identifier, one of 16 bytes or more in modified
     *     UTF-8, a style the library refuses or a picture over 32000 pixels a
     *     side; -6 for a list without nodes; -7 out of memory; -8 a drawing
     *     object could not be made; -11 or -12 out of rows or levels; -13 a
     *     cycle; -16 a format this platform does not write. An exception
     *     from a node method propagates to the caller as it is.
     */
    public native byte[] draw(List<?> nodes, String format, PictureStyle style)
            throws PictureException;
}
