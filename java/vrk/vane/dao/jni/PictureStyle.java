package vrk.vane.dao.jni;

/**
 * How {@link GraphPicture} draws: the library's pane style, field by field.
 * A field left as constructed keeps the value of the library's default
 * style (cells of 40 by 40 pixels, boxes of 20 by 20, a 16-colour
 * palette).
 */
public class PictureStyle {
    /** Grid cell in pixels, 8 to 256; 0 keeps the default. */
    public int cellWidth, cellHeight;
    /** Vertex box in pixels, 4 to 252 and at most the cell less 4; 0 keeps the default. */
    public int boxWidth, boxHeight;
    /**
     * 18 colours as 0xRRGGBB: 0 to 15 the vertex palette, 16 the background,
     * 17 the highlight; a negative entry keeps the default. Null keeps all.
     */
    public int[] colors;
    /**
     * 4 pen widths in pixels: vertex frame, highlighted frame, link,
     * highlighted link; 0 draws none, a negative entry keeps the default.
     * Null keeps all.
     */
    public int[] penWidths;
    /** The names' font face, at most 31 bytes; null keeps the default. */
    public String fontFace;
    /** The font's height in pixels (negative: the characters' height); 0 keeps the default. */
    public int fontHeight;
    /** The font's weight, 400 normal, 700 bold; 0 keeps the default. */
    public int fontWeight;
}
